/*
 * Lists the yes-or-no kit questions, each with its screen row and its effect on the pace. The
 * outfitting page asks them in table order and adds the amount of each yes to both the pace and
 * the kit load.
 */
#pragma once

#include <array>
#include <string_view>

namespace munvelak {

struct EquipmentQuestion {
  int row;
  std::string_view text;
  // Pace multiplies the minutes per mile, so a positive amount slows the team: +0.25 over a
  // 20-mile leg adds 0.25 * 20 * 12.12 = 60.6 minutes.
  double paceOnYes;
  bool answerShown;
};

inline constexpr std::array<EquipmentQuestion, 7> kEquipmentQuestions = {{
    {7, "Do you want to take along a stove and fuel?", +0.05, true},
    {8, "Do you want to take along extra clothing?", +0.05, true},
    {9, "Do you want to take along a flashlight and batteries?", +0.01, true},
    {10, "Do you want to take along a rifle and bullets?", +0.03, false},
    {11, "Do you want to take along extra parts?", +0.25, true},
    {12, "Do you want to take along a first aid kit?", +0.01, true},
    {13, "Do you want to take along a tent?", +0.1, true},
}};

// Asked over the extra-parts question when its answer is N.
inline constexpr EquipmentQuestion kStorePartsQuestion = {
    11, "Do you want to store extra parts at checkpoints?", -0.02, true};
// An index from 0 into the table above; it must follow the extra-parts row if the questions are
// reordered.
inline constexpr std::size_t kExtraPartsQuestion = 4;

}  // namespace munvelak
