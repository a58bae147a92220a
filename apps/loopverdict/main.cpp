// loopverdict: the game. See ProgramOptions.h for the command line.

#include <iostream>
#include <string>

#include "loopverdict/GameProgram.h"
#include "loopverdict/ProgramOptions.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = lv::app::ProgramOptions::Parse(argc, argv, error);
  if (!options) {
    std::cerr << "loopverdict: " << error << "\n";
    return 1;
  }
  return lv::app::GameProgram::Run(*options);
}
