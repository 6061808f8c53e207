#include "play/game_setup.h"

#include <string>

#include "play/word_library.h"

namespace zindle {

Task<> GameSetup(Host& host, const OptionCodes& options, PlayState& play, bool& libraryReady) {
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
  LibraryDecoder decoder(packed, quotas, library,
                         [&host](int section) { host.Tell(told::SetupSection{section}); });
  while (!decoder.Step()) co_await host.act.Pump();
  const std::int32_t total = decoder.Total();
  BuildIndex(library);  // the word search's prefix and word tests
  play.library = std::move(library);

  host.Tell(told::SetupDone{percent, total});
  packed = std::string();  // the joined text is needed no longer
  libraryReady = true;
  co_await host.act.Pump();
}

}  // namespace zindle
