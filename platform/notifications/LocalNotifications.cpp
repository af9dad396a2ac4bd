/*
 * Keeps a list of scheduled notifications in a JSON file and shows them from a frame hook once
 * their time has come. The first call of State() in a run loads the list and adds the hook, and
 * after that Advance answers permission requests and delivers due entries to a log and the
 * desktop. Sending needs an Allowed answer and a registered channel. Since delivery hangs on the
 * hook, an entry that falls due while the application is closed is shown in a later run, after
 * State() has been used there.
 */
#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include <libnotify/notify.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/RunState.h"
#include "platform/PlatformSettings.h"

namespace platform {
namespace {

constexpr const char* Prefix = "LocalNotifications: ";
// What the stored list may hold: the system keeps a bounded number per application.
constexpr std::size_t kMaxScheduled = 500;
constexpr std::size_t kMaxTextBytes = 4096;

// The next id, the permission answer and the scheduled list are saved. Channels, groups and open
// requests live in memory alone, so channels have to be registered again in a new run before
// sending.
struct NotificationState {
  bool loaded = false;
  int nextId = 1;
  std::optional<NotificationPermission> answered;  // the prompt's answer, kept by the system
  std::vector<ScheduledNotification> scheduled;
  std::map<std::string, NotificationChannelGroup> groups;
  std::map<std::string, NotificationChannel> channels;
  std::vector<std::shared_ptr<NotificationPermissionRequest>> requests;
  // An answer and its delay in frames for the next RequestPermission, which uses it up.
  std::optional<std::pair<NotificationPermission, int>> scriptedAnswer;
  int frameHook = 0;
  bool desktopReady = false;
};

// Declared ahead because Advance calls State and State hooks up Advance.
NotificationState& State();

std::filesystem::path Folder() { return engine::Application::PersistentDataPath() / "notifications"; }
std::filesystem::path StoreFile() { return Folder() / "scheduled.json"; }

// Cuts at a UTF-8 character boundary. Bytes of the form 10xxxxxx continue a character, so the cut
// moves back to its first byte: a three-byte character at 4094 to 4096 is dropped whole and 4094
// bytes remain. Half a character would make the JSON dump in Save throw.
std::string Capped(std::string text) {
  if (text.size() <= kMaxTextBytes) return text;
  std::size_t cut = kMaxTextBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}

// Writes the whole list to a temporary file and renames it over the old one, so a write found to
// have failed leaves the former list in place.
void Save(const NotificationState& s) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entry : s.scheduled) {
    list.push_back({{"id", entry.id},
                    {"channel", entry.channel},
                    {"title", entry.notification.title},
                    {"text", entry.notification.text},
                    {"fireTime", entry.notification.fireTime.ToBinary()},
                    {"style", static_cast<int>(entry.notification.style)},
                    {"bigPicture", entry.notification.bigPicture},
                    {"summaryText", entry.notification.summaryText}});
  }
  nlohmann::json doc{{"nextId", s.nextId}, {"scheduled", list}};
  if (s.answered) doc["permission"] = static_cast<int>(*s.answered);
  std::error_code error;
  // The error is not read here: a folder that cannot be made shows up below, when the file in it
  // fails to open.
  std::filesystem::create_directories(Folder(), error);
  const auto temporary = StoreFile().string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << doc.dump();
    if (!out) {
      engine::Debug::LogError(engine::Str(Prefix, "the scheduled notifications cannot be written"));
      return;
    }
  }
  std::filesystem::rename(temporary, StoreFile(), error);
}

// A missing file is the normal first start and leaves the defaults. An unreadable one is logged,
// and the next Save replaces it.
void Load(NotificationState& s) {
  std::ifstream in(StoreFile(), std::ios::binary);
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string why;
  auto doc = engine::JsonReader::Parse(text, &why);
  if (!doc || !doc->is_object()) {
    engine::Debug::LogError(engine::Str(Prefix, "the scheduled notifications are unreadable; starting with none ", why));
    return;
  }
  engine::JsonReader::ReadNumber(*doc, "nextId", s.nextId, "notifications");
  // Ids start at 1, as SendNotification returns -1 for a refusal and the loop below keeps no id
  // under 1.
  if (s.nextId < 1) s.nextId = 1;
  // Stays -1 when the key is absent, which leaves the prompt unanswered. The range test keeps a
  // number outside the enum from being cast.
  int permission = -1;
  if (engine::JsonReader::ReadNumber(*doc, "permission", permission, "notifications") && permission >= 0 &&
      permission <= 5) {
    s.answered = static_cast<NotificationPermission>(permission);
  }
  if (!doc->contains("scheduled") || !(*doc)["scheduled"].is_array()) return;
  for (const auto& item : (*doc)["scheduled"]) {
    // The first item that is not an object, or a full list, ends the reading; entries read before
    // it are kept.
    if (!item.is_object() || s.scheduled.size() >= kMaxScheduled) break;
    ScheduledNotification entry;
    std::int64_t fire = 0;
    int style = 0;
    engine::JsonReader::ReadNumber(item, "id", entry.id, "notifications");
    engine::JsonReader::ReadNumber(item, "fireTime", fire, "notifications");
    engine::JsonReader::ReadNumber(item, "style", style, "notifications");
    entry.channel = Capped(item.value("channel", std::string()));
    entry.notification.title = Capped(item.value("title", std::string()));
    entry.notification.text = Capped(item.value("text", std::string()));
    entry.notification.bigPicture = Capped(item.value("bigPicture", std::string()));
    entry.notification.summaryText = Capped(item.value("summaryText", std::string()));
    entry.notification.style = style >= 0 && style <= 2 ? static_cast<NotificationStyle>(style) : NotificationStyle::None;
    try {
      // FromBinary can throw on a number that is no valid time; that entry is skipped and the rest
      // still load.
      entry.notification.fireTime = engine::DateTime::FromBinary(fire);
    } catch (const std::exception&) {
      continue;
    }
    if (entry.id > 0) s.scheduled.push_back(std::move(entry));
  }
}

// The desktop's notification service, when a session bus is there.
void ShowOnDesktop(NotificationState& s, const ScheduledNotification& entry) {
  if (!PlatformSettings::Get().notifications.desktopNotices) return;
  // Without a session bus address there is no service to reach, so libnotify is not even started.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) return;
  // Started at the first notice. A failed start leaves the flag false, so the next notice tries
  // again.
  if (!s.desktopReady) s.desktopReady = notify_is_initted() || notify_init(engine::Application::ProductName().c_str());
  if (!s.desktopReady) return;
  NotifyNotification* notice =
      notify_notification_new(entry.notification.title.c_str(), entry.notification.text.c_str(), nullptr);
  GError* error = nullptr;
  if (!notify_notification_show(notice, &error)) {
    engine::Debug::LogWarning(engine::Str(Prefix, "the desktop did not show the notice: ", error ? error->message : "?"));
  }
  if (error) g_error_free(error);
  // notify_notification_new hands its reference to the caller, so it is given back here whether or
  // not the notice was shown.
  g_object_unref(G_OBJECT(notice));
}

// The fire time is logged in local time for the reader, though Advance compares in UTC.
void Record(const std::filesystem::path& file, const char* what, const ScheduledNotification& entry) {
  EventLog::Append(file, what,
                   {EventParameter::Integer("id", entry.id), EventParameter::Text("channel", entry.channel),
                    EventParameter::Text("title", entry.notification.title),
                    EventParameter::Text("text", entry.notification.text),
                    EventParameter::Text("fireTime", entry.notification.fireTime.ToLocalTime().ToString()),
                    EventParameter::Integer("style", static_cast<int>(entry.notification.style)),
                    EventParameter::Text("bigPicture", entry.notification.bigPicture)});
}

// Each frame: answers the prompt, then shows what is due.
void Advance() {
  NotificationState& s = State();
  for (auto& request : s.requests) {
    if (request->status != NotificationPermission::RequestPending) continue;
    // Counts down before testing: a request with 3 frames stays pending for two calls of Advance
    // and is answered in the third.
    if (--request->framesLeft > 0) continue;
    request->status = request->answer;
    if (!s.answered || *s.answered != request->answer) {
      s.answered = request->answer;
      Save(s);
    }
  }
  // Answered requests leave the list, but the caller's shared pointer keeps the object alive to
  // read its status.
  std::erase_if(s.requests, [](const auto& r) { return r->status != NotificationPermission::RequestPending; });

  if (s.scheduled.empty()) return;
  const engine::DateTime now = engine::DateTime::UtcNow();
  std::vector<ScheduledNotification> due;
  std::erase_if(s.scheduled, [&](const ScheduledNotification& entry) {
    // Both sides are in UTC, so a fire time given in local time compares correctly; one equal to
    // now is already due.
    if (entry.notification.fireTime.ToUniversalTime() > now) return false;
    due.push_back(entry);
    return true;
  });
  if (due.empty()) return;
  // Saved without the due entries before they are shown, so a crash while showing them does not
  // bring them up again at the next start.
  Save(s);
  for (const auto& entry : due) {
    Record(LocalNotifications::ShownFile(), "shown", entry);
    ShowOnDesktop(s, entry);
  }
}

NotificationState& State() {
  NotificationState& s = engine::RunState<NotificationState>();
  if (!s.loaded) {
    // Set before Load, so the file is read once per state even if loading does not succeed.
    s.loaded = true;
    Load(s);
    if (engine::Engine::IsInitialized()) {
      s.frameHook = engine::Engine::AddFrameHook(engine::FramePhase::Update, &Advance, -90);
    }
  }
  return s;
}

// Tries the six enum values against their names. The match is exact, so a setting written
// "allowed" counts as Denied, as does an unknown name.
NotificationPermission PermissionFromName(const std::string& name) {
  for (int i = 0; i <= 5; ++i) {
    auto status = static_cast<NotificationPermission>(i);
    if (NotificationPermissionName(status) == name) return status;
  }
  return NotificationPermission::Denied;
}

}  // namespace

// PermissionFromName matches the platform setting against these names, so renaming one changes
// which setting is understood.
std::string NotificationPermissionName(NotificationPermission status) {
  switch (status) {
    case NotificationPermission::NotRequested: return "NotRequested";
    case NotificationPermission::Allowed: return "Allowed";
    case NotificationPermission::Denied: return "Denied";
    case NotificationPermission::DeniedDontAskAgain: return "DeniedDontAskAgain";
    case NotificationPermission::RequestPending: return "RequestPending";
    case NotificationPermission::NotificationsBlockedForApp: return "NotificationsBlockedForApp";
  }
  return "Unknown";
}

void LocalNotifications::RegisterNotificationChannelGroup(const NotificationChannelGroup& group) {
  State().groups[group.id] = group;
}

// A second channel with the same id replaces the first.
void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  State().channels[channel.id] = channel;
}

// The map orders the list by id, not by registration.
std::vector<NotificationChannel> LocalNotifications::Channels() {
  std::vector<NotificationChannel> list;
  for (const auto& [id, channel] : State().channels) list.push_back(channel);
  return list;
}

std::vector<NotificationChannelGroup> LocalNotifications::ChannelGroups() {
  std::vector<NotificationChannelGroup> list;
  for (const auto& [id, group] : State().groups) list.push_back(group);
  return list;
}

std::shared_ptr<NotificationPermissionRequest> LocalNotifications::RequestPermission() {
  NotificationState& s = State();
  auto request = std::make_shared<NotificationPermissionRequest>();
  // A known answer returns a finished request at once. A scripted answer goes first even then, and
  // otherwise the platform setting decides.
  if (s.answered && !s.scriptedAnswer) {
    request->status = *s.answered;
    return request;
  }
  const auto answer = s.scriptedAnswer.value_or(
      std::pair{PermissionFromName(PlatformSettings::Get().notifications.permission), 1});
  request->answer = answer.first;
  // The answer comes from a later Advance, not inside this call; 0 or a negative count is taken as
  // 1.
  request->framesLeft = std::max(1, answer.second);
  s.scriptedAnswer.reset();
  s.requests.push_back(request);
  return request;
}

int LocalNotifications::SendNotification(const LocalNotification& notification, const std::string& channelId) {
  NotificationState& s = State();
  // An unanswered prompt is an empty optional, which also differs from Allowed, so sending is
  // refused until permission was granted.
  if (s.answered != NotificationPermission::Allowed) {
    engine::Debug::LogWarning(engine::Str(Prefix, "not allowed to post notifications"));
    return -1;
  }
  if (!s.channels.count(channelId)) {
    engine::Debug::LogError(engine::Str(Prefix, "no channel \"", channelId, "\" is registered"));
    return -1;
  }
  // A full list gives up its longest-held entry, without a "cancelled" record, to make room for
  // the new one.
  if (s.scheduled.size() >= kMaxScheduled) s.scheduled.erase(s.scheduled.begin());
  // With nextId at 7 the entry gets 7 and Save stores 8, so an id is not handed out again after a
  // restart.
  ScheduledNotification entry{s.nextId++, channelId, notification};
  entry.notification.title = Capped(entry.notification.title);
  entry.notification.text = Capped(entry.notification.text);
  s.scheduled.push_back(entry);
  Save(s);
  Record(RequestsFile(), "scheduled", entry);
  return entry.id;
}

void LocalNotifications::CancelNotification(int id) {
  NotificationState& s = State();
  auto it = std::find_if(s.scheduled.begin(), s.scheduled.end(), [id](const auto& e) { return e.id == id; });
  // An unknown id, or one already shown, changes nothing and writes no record.
  if (it == s.scheduled.end()) return;
  // Logged before the erase, which invalidates the iterator.
  Record(RequestsFile(), "cancelled", *it);
  s.scheduled.erase(it);
  Save(s);
}

void LocalNotifications::CancelAllNotifications() {
  NotificationState& s = State();
  for (const auto& entry : s.scheduled) Record(RequestsFile(), "cancelled", entry);
  s.scheduled.clear();
  Save(s);
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() { return State().scheduled; }
std::filesystem::path LocalNotifications::ShownFile() { return Folder() / "shown.jsonl"; }
std::filesystem::path LocalNotifications::RequestsFile() { return Folder() / "requests.jsonl"; }
std::vector<EventRecord> LocalNotifications::ReadShown() { return EventLog::Read(ShownFile()); }

// Overrides a saved answer for the next request. Once Advance delivers it, it becomes the saved
// answer itself.
void LocalNotifications::SetPermissionAnswer(NotificationPermission answer, int frames) {
  NotificationState& s = State();
  s.scriptedAnswer = std::pair{answer, frames};
}

}  // namespace platform
