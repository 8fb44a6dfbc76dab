/*
 * Checks that PlayFromCommandLine judges the arguments before it starts the device, and that a
 * refused start ends in a message and exit code 1.
 */
#include "title/play_game.h"

#include <gtest/gtest.h>

#include <string>

namespace munvelak {
namespace {

// A device that refuses to be taken over, or counts what is done with it.
class RecordingDevice final : public DeviceTerminal {
 public:
  explicit RecordingDevice(bool refuses) : refuses_(refuses) {}
  bool Start(std::string& error) override {
    ++starts;
    // The test expects this text after the program's name on standard error.
    if (refuses_) error = "cannot set the terminal's modes: refused";
    return !refuses_;
  }
  void Stop(const ScreenBuffer&, int, int) override { ++stops; }
  void Present(const ScreenBuffer&, int, int) override { ++presentations; }
  // Answers at once, so a game that did start would not wait for a keyboard.
  int ReadKey() override { return 'n'; }
  void Pause(int) override {}
  void Bell() override {}
  void DiscardTypeahead() override {}

  int starts = 0;
  int stops = 0;
  int presentations = 0;

 private:
  bool refuses_;
};

TEST(PlayFromCommandLine, ARefusedStartIsToldAndEndsWith1WithoutAPage) {
  RecordingDevice device(true);
  const char* argv[] = {"munvelak"};
  testing::internal::CaptureStderr();
  const int exitCode = PlayFromCommandLine(1, argv, device);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "munvelak: cannot set the terminal's modes: refused\n");
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(device.presentations, 0);
  // A device that refused to start must not be stopped either.
  EXPECT_EQ(device.stops, 0);
}

TEST(PlayFromCommandLine, TheCommandLineIsAnsweredBeforeTheDeviceIsTouched) {
  RecordingDevice device(false);
  // This device would start, so zero starts show that the bad option alone ended the call.
  const char* argv[] = {"munvelak", "--bogus"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlayFromCommandLine(2, argv, device), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("--bogus"), std::string::npos);
  EXPECT_EQ(device.starts, 0);
}

}  // namespace
}  // namespace munvelak
