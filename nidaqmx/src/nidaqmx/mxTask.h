#pragma once

#include <cstdint>
#include <string>

#include <NIDAQmx.h>

namespace nidaqmxadaptor {

// The base of every NI-DAQmx task of the adaptor: owns the task's name and handle, creates the
// task under a unique name, commits it once, starts and stops it, clears it when destroyed, and
// offers the probes with which the capability fills learn what a device accepts. Operations
// whose status is checked throw the translated error (checkNIDAQmxError); probes never throw.
// A task is used by one subsystem at a time, from the engine's thread and that subsystem's
// background thread; it has no lock of its own. Tasks are made on any thread: the name counter
// is atomic.
class mxTask {
  public:
    // Names the task "VXDAT" and four digits from the process-wide counter, skipping names that
    // other tasks (of this or another process) hold.
    mxTask();
    // Any failure, a name already in use too, is thrown.
    explicit mxTask(const std::string& taskName);
    // Clears the task. A task the driver would not clear is kept and cleared again before the
    // next task is made, so that it does not hold its device for the rest of the process.
    virtual ~mxTask();
    mxTask(const mxTask&) = delete;
    mxTask& operator=(const mxTask&) = delete;

    virtual int getNumberOfChannels() = 0;

    const std::string& getName() const { return name; }
    TaskHandle getHandle() const { return handle; }
    bool isCommitted() const { return committed; }
    // Seconds, for the task's reads and waits.
    double getTimeout() const { return timeout; }

    // Only the first call reaches the driver.
    void commit();
    void start();
    void stop();
    void restart();
    bool isRunning();
    double getSampleClockRate();
    void setSampleClockRate(double rate);
    // Answers the status unchecked.
    int32 disableStartTrigger();
    // terminal: engine terminal code; condition 4 is a rising edge, anything else falling.
    void configureDigitalStartTrigger(std::int32_t terminal, std::int32_t condition);
    // Drive the start trigger or the sample clock onto a terminal (engine terminal code); 0
    // resets the export, which a device without exports need not have.
    void exportStartTrigger(std::int32_t terminal);
    void exportSampleClock(std::int32_t terminal);

    // The probes restore the settings they touch; a failure means "not supported".
    bool supportsStartTriggerType(int32 type);
    bool supportsDigitalEdgeStartTrigger();
    bool supportsSampleClockTiming();
    bool supportsOnDemandTiming();

    // Device-record modes: ADC timing 0 high resolution, 1 high speed; auto-zero 0 none, 1 once,
    // 2 every sample. Any other mode (-1: not configured) leaves the driver's default.
    void setADCTimingMode(const std::string& physicalChannel, std::int32_t mode);
    void setAutoZeroMode(const std::string& physicalChannel, std::int32_t mode);

    // The number that the next automatic name starts from.
    static std::uint32_t getNameCounter();
    static void setNameCounter(std::uint32_t value);

  protected:
    void setTimeout(double seconds) { timeout = seconds; }

  private:
    // Answers the duplicate-name status unthrown; throws every other failure.
    int32 createTask(const std::string& taskName);
    void restoreTiming(int32 timingType);

    std::string name;
    TaskHandle handle = nullptr;
    bool committed = false;
    double timeout = 0.1;
};

}  // namespace nidaqmxadaptor
