# Third-party libraries, all from Debian packages (scripts/deps.sh installs them).
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
# Physics: Bullet ships pkg-config files only.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
if(LANESHIFT_TESTS)
  find_package(GTest REQUIRED)
endif()
if(LANESHIFT_BENCH)
  find_package(benchmark REQUIRED)
endif()
