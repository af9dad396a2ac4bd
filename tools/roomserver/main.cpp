// roomserver: the game's room service in one process (RoomServer.h). It logs one
// line per room event to standard output and reads administration commands, one a
// line, from standard input (RoomServer::Post). With --exit-with-stdin it stops when
// standard input closes, so a test that started it cannot leave it behind.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/roomserver/RoomServer.h"
#include "tools/roomserver/RoomServerConfig.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop.store(true); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool exitWithStdin = false;
  std::erase_if(args, [&](const std::string& a) {
    if (a != "--exit-with-stdin") return false;
    exitWithStdin = true;
    return true;
  });
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(roomserver::RoomServerConfig::Usage(), stdout);
    return 0;
  }
  roomserver::RoomServerConfig config;
  std::string error;
  if (!roomserver::RoomServerConfig::Parse(args, config, error)) {
    std::fprintf(stderr, "roomserver: %s\n%s", error.c_str(), roomserver::RoomServerConfig::Usage());
    return 2;
  }
  roomserver::RoomServer server(config);
  if (!server.Start()) return 1;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Commands from standard input; the thread only posts them to the server's queue.
  std::thread reader([&server, exitWithStdin] {
    std::string line;
    while (std::getline(std::cin, line)) server.Post(line);
    if (exitWithStdin) server.Post("shutdown");
  });
  reader.detach();

  server.Run(g_stop);
  if (!server.IsShutDown()) server.Execute("shutdown");
  // Let the goodbyes leave before the socket closes.
  for (int i = 0; i < 10; ++i) server.Service(10);
  std::fflush(stdout);
  std::_Exit(0);
}
