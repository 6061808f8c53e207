#include "play/game_setup.h"

#include <string>

#include "play/word_library.h"

namespace zindle {

void GameSetup(Host& host, const OptionCodes& options, PlayState& play, bool& libraryReady) {
  const int percent = options.Code(Option::LibraryPercent);
  host.Tell(told::SetupBegins{percent});
  const LetterQuotas quotas = ComputeLetterQuotas(percent);
  play.board.BuildCentres();
  play.board.BuildNeighbours();
  play.glyphs.Fill();
  std::string packed = JoinPackedWordList();

  // The new library is built beside the old one and replaces it whole, so nothing can ever see
  // a library that is half replaced.
  WordLibrary library;
  const DecodeProgress progress{
      .pump = [&host] { host.act.Pump(); },
      .opened = [&host](int section) { host.Tell(told::SetupSection{section}); },
  };
  const std::int32_t total = DecodeWordLibrary(packed, quotas, library, progress);
  BuildIndex(library);  // the word search's prefix and word tests
  play.library = std::move(library);

  host.Tell(told::SetupDone{percent, total});
  packed = std::string();  // the joined text is needed no longer
  libraryReady = true;
  host.act.Pump();
}

}  // namespace zindle
