# Third-party libraries, all from Debian packages (scripts/deps.sh installs them).
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto SSL)
find_package(SDL2 REQUIRED)
# OpenGL through GLEW; Dear ImGui (with its SDL2 and OpenGL3 backends) and Bullet
# have pkg-config files only.
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
# Desktop notices of the local notification stand-in.
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
# The splash movie: demuxing, decoding and conversion to RGBA.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
# The room service's transport.
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
# Content packs and asset bundles are zip archives.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Loopback HTTPS servers: the tests' and the local content host (tools/contentserver).
if(LANESHIFT_TESTS)
  find_package(GTest REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
else()
  pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
endif()
if(LANESHIFT_BENCH)
  find_package(benchmark REQUIRED)
endif()
