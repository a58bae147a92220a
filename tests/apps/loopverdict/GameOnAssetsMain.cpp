// lv_game_on_assets ASSETS [loopverdict arguments...]: the game program exactly as loopverdict
// runs it, but on the sprites, sounds and fonts of the folder ASSETS instead of the shipped ones,
// so that tests can run it on a broken copy of them.

#include <iostream>
#include <string>
#include <vector>

#include "loopverdict/GameProgram.h"
#include "loopverdict/ProgramOptions.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: lv_game_on_assets ASSETS [loopverdict arguments...]\n";
    return 1;
  }
  // The program's own arguments, with the assets folder taken out.
  std::vector<char*> arguments = {argv[0]};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  std::string error;
  auto options =
      lv::app::ProgramOptions::Parse(static_cast<int>(arguments.size()), arguments.data(), error);
  if (!options) {
    std::cerr << "loopverdict: " << error << "\n";
    return 1;
  }
  options->Run.Backend.AssetsFolder = argv[1];
  return lv::app::GameProgram::Run(*options);
}
