/*
 * Sets the odds, wording and costs of the trail incidents that RunIncident carries out. The odds
 * lie in how often an incident appears in the table: a blizzard takes 4 of the 12 draws, a dog
 * that will be OK takes 2 and each of the others 1. Minutes go straight onto the total time, while
 * pace amounts slow or speed the next leg.
 */
#pragma once

#include <array>
#include <string_view>

namespace munvelak {

enum class Incident {
  kBlizzard,
  kDogLost,
  // One draw with two wordings, chosen by the miles travelled; the cost is the same.
  kMooseOrDriver,
  kGoodConditions,
  kFellAsleep,
  kOffTrail,
  kSeverelyCold,
  kDogInjuredOk,
};

inline constexpr int kIncidentDraws = 12;

// The incident for each value of the draw over 0 to 11.
inline constexpr std::array<Incident, kIncidentDraws> kIncidentTable = {
    Incident::kBlizzard,       Incident::kBlizzard,     Incident::kBlizzard,
    Incident::kBlizzard,       Incident::kDogLost,      Incident::kMooseOrDriver,
    Incident::kGoodConditions, Incident::kFellAsleep,   Incident::kOffTrail,
    Incident::kSeverelyCold,   Incident::kDogInjuredOk, Incident::kDogInjuredOk,
};

// Seven dogs may still go on; a team that drops to six is out.
inline constexpr int kFewestDogsToGoOn = 7;
inline constexpr int kDogsForSlightInjury = 10;
inline constexpr int kFirstCheckpointWhereLostDogDies = 15;
// Rohn at 274 miles still gives the moose, Nikolai at 369 the other driver.
inline constexpr int kMilesFromWhichDriverNeedsHelp = 300;

namespace incident_text {
inline constexpr std::string_view kBlizzard = "Severe blizzard slows you down. ";
inline constexpr std::string_view kDogDisqualified =
    "One of your dogs is injured seriously enough to be disqualified.";
inline constexpr std::string_view kDogDied = "One of your dogs died.";
inline constexpr std::string_view kNotEnoughDogs = "You do not have enough to continue.";
// The leading spaces part it from the death notice on the same line; kNotEnoughDogs gets a row of
// its own.
inline constexpr std::string_view kNotEnoughDogsAfterDeath =
    "  You do not have enough to continue.";
inline constexpr std::string_view kMoose = "Attacked by a moose.";
inline constexpr std::string_view kOtherDriver = "You helped another driver recover his dogs.";
inline constexpr std::string_view kGoodConditions = "Good travelling conditions today.";
inline constexpr std::string_view kFellAsleep = "You fell asleep en route.";
inline constexpr std::string_view kNoProblems = "No problems occurred.";
inline constexpr std::string_view kSlightlyInjured = "You were slightly injured.";
inline constexpr std::string_view kSeriouslyInjured =
    "You were seriously injured, and disqualified.";
inline constexpr std::string_view kOffTrail = "You got off the trail.  Lose some time";
inline constexpr std::string_view kSeverelyCold = "Severely cold weather slows you down.";
inline constexpr std::string_view kDogInjuredOk = "One of your dogs is injured, but will be OK.";
}  // namespace incident_text

// Minutes and pace amounts of the incidents.
inline constexpr int kBlizzardBaseMinutes = 150;
// An exclusive bound for a draw on top of the base, so a blizzard costs 150 to 749 minutes.
inline constexpr int kBlizzardExtraMinutes = 600;
inline constexpr int kMooseOrDriverMinutes = 120;
inline constexpr int kOffTrailMinutes = 300;
inline constexpr int kSevereColdMinutes = 500;
inline constexpr int kSlightInjuryMinutes = 200;
inline constexpr double kPaceAfterDogLost = 0.4;
// Negative because a lower pace means fewer minutes per mile.
inline constexpr double kPaceAfterGoodConditions = -0.1;
inline constexpr double kPaceAfterSlightInjury = 0.1;
inline constexpr double kPaceAfterDogInjuredOk = 0.3;

}  // namespace munvelak
