#pragma once

namespace munvelak {

// The arrival page at Nome: the total time, the place and the prize, and the
// name of a top-ten finisher.
void FinishRace();

}  // namespace munvelak
