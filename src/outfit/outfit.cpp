#include "outfit/outfit.h"

#include "console/active_console.h"
#include "console/page_frame.h"
#include "outfit/equipment_questions.h"
#include "race/run_leg.h"
#include "race/team_header.h"
#include "state/capital_form.h"
#include "state/game_state.h"
#include "state/random.h"

namespace munvelak {
namespace {

constexpr int kFewestDrawnDogs = 8;
constexpr int kDogDrawRange = 13;

// Writes the question, reads the answer into answerKey and applies its pace
// amount: to the pace at once, and to the kit load that weighs on every leg.
// Returns the capital form of the key.
char Ask(const EquipmentQuestion& question) {
  Console& console = ActiveConsole();
  WriteAt(2, question.row, question.text);
  gameState.answerKey = static_cast<char>(console.ReadKey());
  const char answer = CapitalForm(gameState.answerKey);
  if (answer == 'Y') {
    gameState.pace += question.paceOnYes;
    gameState.kitLoad += question.paceOnYes;
  }
  return answer;
}

void EchoAnswer() { ActiveConsole().WriteChar(static_cast<std::uint8_t>(gameState.answerKey)); }

void AskEquipmentQuestions() {
  for (std::size_t i = 0; i < kEquipmentQuestions.size(); ++i) {
    const char answer = Ask(kEquipmentQuestions[i]);
    // The store-parts question replaces the extra-parts one; only the last
    // answer of the two is shown.
    if (i == kExtraPartsQuestion && answer == 'N') Ask(kStorePartsQuestion);
    if (kEquipmentQuestions[i].answerShown) EchoAnswer();
  }
}

}  // namespace

void FitOutTeam() {
  ResetScreen();
  gameState.dogs = FreshRandom(kDogDrawRange) + kFewestDrawnDogs;
  DrawFrame();
  WriteTeamHeader();
  gameState.pace = PaceForDogs(gameState.dogs);
  WriteAt(2, 5, "You have packed the following: axe, sleeping bag, snowshoes, booties,");
  WriteAt(2, 6, "promotional material, and food.");
  AskEquipmentQuestions();
}

void Outfit() {
  FitOutTeam();
  while (RunLeg() == LegResult::kNextLeg) {
  }
}

}  // namespace munvelak
