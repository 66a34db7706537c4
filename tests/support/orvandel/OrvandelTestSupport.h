// What end-to-end tests of the NI-DAQmx adaptor share: orvandel.so (with orvandel.ini next to
// it) registered with the engine in a temporary registry of the test program's own, never the
// user's, so that the engine's user API opens "nidaqmx" devices on the simulated driver:
//
//   class MyTest : public orvandeltest::OrvandelTest {};
//   TEST_F(MyTest, Acquires) {
//       daqengine::AnalogInput ai("nidaqmx", "Dev1");
//       ...
//   }
//
// The adaptor enumerates the devices once per process, and the engine keeps the adaptor it
// activated for the rest of the process: a test that needs other simulated devices loads them
// with useSystem before the first device of the process is opened (or gives its program the
// environment variable DAQMXSIM_SYSTEM).
//
// Threads: call from the test's main thread.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace orvandeltest {

// The orvandel.so of this build.
std::string modulePath();

// Once per process: a temporary folder with a registry file in it, used by this process from
// now on (and by the processes it starts, through DAQCOM_REGISTRY), with orvandel.so registered
// in it as the engine's adaptor "nidaqmx". The folder is removed when the process ends.
// Throws when any of it fails.
void registerOrvandel();
// The temporary folder (empty before registerOrvandel).
const std::string& temporaryFolder();

// A new folder /tmp/<prefix>-XXXXXX, removed with everything in it when the object goes; throws
// when it cannot be made.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return folder; }

  private:
    std::string folder;
};

// Replaces the simulated driver's devices with the JSON description; fails the test with the
// driver's reason when it cannot.
void useSystem(const std::string& json);

// A test fixture whose suite registers orvandel.so first.
class OrvandelTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { registerOrvandel(); }
};

}  // namespace orvandeltest
