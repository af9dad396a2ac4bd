#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets from the shipped assets, a few records as
# the game stores them, and the files of a short headless ride (its preference file
# and event log): fuzz/make-corpora.sh OUT [LANESHIFT_BINARY]
# OUT/<target>/ gets one seed a file; an earlier OUT is replaced.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: fuzz/make-corpora.sh OUT [LANESHIFT_BINARY]}
game=${2:-}
rm -rf "$out"
for source in fuzz/*Fuzz.cpp; do
  mkdir -p "$out/$(basename "$source" .cpp)"
done

# Every data asset seeds the asset reader, and the records (cars and maps hold records).
while IFS= read -r file; do
  name=$(echo "${file#assets/}" | tr '/' '_')
  cp "$file" "$out/DataAssetsFuzz/$name"
  cp "$file" "$out/StoredRecordsFuzz/$name"
done < <(find assets -name '*.json' | sort)
cp assets/InputSettings.json "$out/InputSettingsFuzz/"
cp assets/LanguageText/* "$out/TextFilesFuzz/"
printf '%s\n' 'Keys,English,Russian' 'play_btn,Play,"Играть, сейчас"' 'count,7,1.50' > "$out/TextFilesFuzz/retired.csv"
cp assets/RemoteConfig.json "$out/RemoteConfigFuzz/"

# Records as the game writes them to the preference store.
records="$out/StoredRecordsFuzz"
printf '%s' '{"id":"street","skinId":"","engineTuning":{"current":1,"max":3},"brakesTuning":{"current":0,"max":0},"maxSpeedTuning":{"current":2,"max":2},"handlingTuning":{"current":0,"max":1},"m_paintColor":-1,"m_attenuationColor":2139062271,"m_wheelPaintColor":255,"m_interiourColor":255}' > "$records/tuning"
printf '%s' '{"id":"Lakeside","maxScore":12000,"maxDrift":340,"maxSpeed":212}' > "$records/map-records"
printf '%s' '{"DailyQuestsData":{"Day":3},"PassData":{"AppLauchCount":3,"DaysLauchCount":2,"DateTimeLastDayLauch":"12/27/2026 00:00:00","LastSessionDuration":61.5,"ReviewModuleLauchCount":0},"CarHunterSE":{"HunterParams":[{"id":1,"collectedKeysCount":2}]}}' > "$records/progress"

# Values of every kind the configuration facade reads.
printf '%s' '{"COINS":1500,"BIG":18446744073709551615,"FLAG":"true","TABLE":"{\"a\":1,\"b\":[1,2],\"c\":true}","TEXT":"hello","RATIO":0.25}' > "$out/RemoteConfigFuzz/kinds"

printf '%s\n%s' '{"name":"MoreMoney","parameters":{"Source":"InGame","BalanceDifference":300},"time":"2026-05-01T10:00:00.000Z"}' \
  '{"name":"Torn","param' > "$out/EventLogFuzz/torn"

# A short ride leaves a real preference file and event log.
if [ -n "$game" ]; then
  ride=$(mktemp -d)
  trap 'rm -rf "$ride"' EXIT
  ASAN_OPTIONS=detect_leaks=0 "$game" --headless --seconds 2 --data "$ride" > /dev/null 2>&1
  cp "$ride/prefs.db" "$out/PrefsFileFuzz/ride.db"
  cp "$ride/analytics/events.jsonl" "$out/EventLogFuzz/ride.jsonl"
fi
# A store with no keys, and the bare file header.
printf 'SQLite format 3\0' > "$out/PrefsFileFuzz/header"
