// Saved tasks, global channels and scales in the storage file: save in one process, load and
// delete in another, the system's lists, and files or saves that are refused whole.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DaqmxTest.h"

using namespace daqmxtest;

namespace {

namespace fs = std::filesystem;

// Every test process keeps its saved items in a file of its own, named before the first call.
const std::string& storage() {
    static const std::string path = [] {
        const char* given = std::getenv(DAQMXSIM_STORAGE_ENV);
        if (given) return std::string(given);
        std::string p =
            (fs::temp_directory_path() / ("daqmx-saved-" + std::to_string(::getpid()) + ".ini"))
                .string();
        ::setenv(DAQMXSIM_STORAGE_ENV, p.c_str(), 1);
        return p;
    }();
    return path;
}

std::string text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string systemList(int32 attribute) {
    char names[512] = {};
    EXPECT_EQ(DAQmxGetSystemInfoAttribute(attribute, names, 512u), 0) << extendedError();
    return names;
}

class PersistenceTest : public DaqmxTest {
  protected:
    void SetUp() override {
        storage();
        DaqmxTest::SetUp();
    }
    void TearDown() override {
        DaqmxTest::TearDown();
        if (!std::getenv("DAQMX_PERSISTENCE_CHILD")) {
            fs::remove(storage());
            fs::remove(storage() + ".lock");
        }
    }
    // Runs one test of this program in a process of its own, on the same storage file.
    static int child(const char* test) {
        const std::string command = "DAQMX_PERSISTENCE_CHILD=1 " DAQMXSIM_STORAGE_ENV "=" +
                                    storage() + " /proc/" + std::to_string(::getpid()) +
                                    "/exe --gtest_filter=PersistenceChild." + test +
                                    " > /dev/null 2>&1";
        return std::system(command.c_str());
    }
};

// The second process's side; skipped unless a PersistenceTest runs it.
class PersistenceChild : public PersistenceTest {
  protected:
    void SetUp() override {
        if (!std::getenv("DAQMX_PERSISTENCE_CHILD")) GTEST_SKIP() << "run by PersistenceTest";
        PersistenceTest::SetUp();
    }
};

TEST_F(PersistenceChild, LoadsReadsAndDeletesTheSavedTask) {
    setSignal("Dev1/ai1", R"({"type": "dc", "value": 1.5})");
    TaskHandle task = nullptr;
    ASSERT_EQ(DAQmxLoadTask("thermal", &task), 0) << extendedError();
    double rate = 0, max = 0;
    uInt64 samples = 0;
    char name[64] = {}, scale[64] = {};
    ASSERT_EQ(DAQmxGetSampClkRate(task, &rate), 0);
    ASSERT_EQ(DAQmxGetTaskAttribute(task, DAQmx_Task_Name, name, 64u), 0);
    ASSERT_EQ(DAQmxGetTimingAttribute(task, DAQmx_SampQuant_SampPerChan, &samples), 0);
    ASSERT_EQ(DAQmxGetAIMax(task, "load", &max), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "load", DAQmx_AI_CustomScaleName, scale, 64u), 0);
    EXPECT_EQ(rate, 1000.0);
    EXPECT_EQ(samples, 20u);
    EXPECT_STREQ(name, "thermal");
    EXPECT_EQ(max, 40.0);
    EXPECT_STREQ(scale, "newtons");
    double data[40] = {};
    int32 read = 0;
    ASSERT_EQ(DAQmxStartTask(task), 0) << extendedError();
    advance(1);
    ASSERT_EQ(DAQmxReadAnalogF64(task, 20, 1, DAQmx_Val_GroupByChannel, data, 40, &read, nullptr),
              0);
    EXPECT_NEAR(data[20], 4 * 1.5 + 2, 4 * 20.0 / 65536);  // the scale: 4 N per volt, +2 N
    EXPECT_EQ(DAQmxClearTask(task), 0);
    EXPECT_EQ(DAQmxDeleteSavedTask("thermal"), 0) << extendedError();
}

TEST_F(PersistenceTest, ATaskSavedHereLoadsInAnotherProcess) {
    ASSERT_EQ(DAQmxCreateLinScale("newtons", 4.0, 2.0, DAQmx_Val_Volts, "N"), 0);
    ASSERT_EQ(DAQmxSaveScale("newtons", "", "tester", 0), 0) << extendedError();
    {
        Task task("thermal");
        addAi(task, "Dev1/ai0");
        ASSERT_EQ(DAQmxCreateAIVoltageChan(task, "Dev1/ai1", "load", DAQmx_Val_RSE, -38, 40,
                                           DAQmx_Val_FromCustomScale, "newtons"),
                  0)
            << extendedError();
        clocked(task, 1000, DAQmx_Val_FiniteSamps, 20);
        ASSERT_EQ(DAQmxSaveTask(task, "", "tester", DAQmx_Val_Save_AllowInteractiveEditing), 0)
            << extendedError();
    }
    EXPECT_EQ(systemList(DAQmx_Sys_Tasks), "thermal");
    EXPECT_EQ(systemList(DAQmx_Sys_Scales), "newtons");
    EXPECT_EQ(systemList(DAQmx_Sys_GlobalChans), "");  // a task's channels are its own
    char author[16] = {};
    uInt32 editing = 0, deletion = 1;
    ASSERT_EQ(DAQmxGetPersistedTaskAttribute("thermal", DAQmx_PersistedTask_Author, author, 16u),
              0);
    ASSERT_EQ(DAQmxGetPersistedTaskAttribute("thermal", DAQmx_PersistedTask_AllowInteractiveEditing,
                                             &editing),
              0);
    ASSERT_EQ(DAQmxGetPersistedTaskAttribute(
                  "thermal", DAQmx_PersistedTask_AllowInteractiveDeletion, &deletion),
              0);
    EXPECT_STREQ(author, "tester");
    EXPECT_EQ(editing, 1u);
    EXPECT_EQ(deletion, 0u);

    EXPECT_EQ(child("LoadsReadsAndDeletesTheSavedTask"), 0);
    EXPECT_EQ(systemList(DAQmx_Sys_Tasks), "");  // the other process deleted it
    TaskHandle gone = nullptr;
    EXPECT_EQ(DAQmxLoadTask("thermal", &gone), DAQmxErrorTaskNotInDataNeighborhood);
    EXPECT_EQ(gone, nullptr);
}

TEST_F(PersistenceTest, GlobalChannelsJoinTasksAndSavesDoNotOverwriteUnasked) {
    Task source;
    ASSERT_EQ(DAQmxCreateAIVoltageChan(source, "Dev1/ai3", "probe", DAQmx_Val_Diff, -2, 2,
                                       DAQmx_Val_Volts, nullptr),
              0);
    ASSERT_EQ(DAQmxSaveGlobalChan(source, "probe", "", "", 0), 0) << extendedError();
    EXPECT_EQ(DAQmxSaveGlobalChan(source, "probe", "", "", 0), DAQmxErrorDuplicateTask);
    EXPECT_EQ(DAQmxSaveGlobalChan(source, "probe", "", "", DAQmx_Val_Save_Overwrite), 0);
    EXPECT_EQ(systemList(DAQmx_Sys_GlobalChans), "probe");
    Task task;
    ASSERT_EQ(DAQmxAddGlobalChansToTask(task, "probe"), 0) << extendedError();
    int32 config = 0;
    double high = 0;
    ASSERT_EQ(DAQmxGetAITermCfg(task, "probe", &config), 0);
    ASSERT_EQ(DAQmxGetAIMax(task, "probe", &high), 0);
    EXPECT_EQ(config, DAQmx_Val_Diff);
    EXPECT_EQ(high, 2.0);
    // A list naming one channel that is not saved adds none of them.
    Task other;
    EXPECT_EQ(DAQmxAddGlobalChansToTask(other, "probe, nowhere"), DAQmxErrorInvalidGlobalChan);
    uInt32 count = 9;
    ASSERT_EQ(DAQmxGetTaskAttribute(other, DAQmx_Task_NumChans, &count), 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(DAQmxDeleteSavedGlobalChan("probe"), 0);
    EXPECT_EQ(DAQmxDeleteSavedGlobalChan("probe"), DAQmxErrorInvalidGlobalChan);
}

// Whole-numbered settings (350 ohms, a gage factor of 2) come back as the numbers they were.
TEST_F(PersistenceTest, ASensorChannelKeepsItsSettingsThroughTheFile) {
    Task source;
    ASSERT_EQ(DAQmxCreateAIStrainGageChan(source, "Dev1/ai2", "gage", -1e-3, 1e-3, DAQmx_Val_Strain,
                                          DAQmx_Val_QuarterBridgeI, DAQmx_Val_External, 3, 2, 0,
                                          350, 0.3, 0, ""),
              0)
        << extendedError();
    ASSERT_EQ(DAQmxSaveGlobalChan(source, "gage", "", "", 0), 0) << extendedError();
    Task task;
    ASSERT_EQ(DAQmxAddGlobalChansToTask(task, "gage"), 0) << extendedError();
    double resistance = 0, factor = 0, excitation = 0;
    int32 config = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(task, "gage", DAQmx_AI_Bridge_NomResistance, &resistance), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "gage", DAQmx_AI_StrainGage_GageFactor, &factor), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "gage", DAQmx_AI_Excit_Val, &excitation), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "gage", DAQmx_AI_StrainGage_Cfg, &config), 0);
    EXPECT_EQ(resistance, 350.0);
    EXPECT_EQ(factor, 2.0);
    EXPECT_EQ(excitation, 3.0);
    EXPECT_EQ(config, DAQmx_Val_QuarterBridgeI);
}

TEST_F(PersistenceTest, ACorruptFileIsRefusedAndLeftAsItWas) {
    const std::string broken = "[DAQmxScale s]\nLin.Slope = 2\nthis line is no setting\n";
    std::ofstream(storage()) << broken;
    ASSERT_EQ(DAQmxCreateLinScale("s", 1.0, 0.0, DAQmx_Val_Volts, ""), 0);
    EXPECT_EQ(DAQmxSaveScale("s", "", "", 0), DAQmxErrorInvalidIniFileSyntax);
    const std::string info = extendedError();
    EXPECT_NE(info.find("File Path: " + storage()), std::string::npos) << info;
    EXPECT_NE(info.find("Line: 3"), std::string::npos) << info;
    EXPECT_EQ(text(storage()), broken);
    TaskHandle task = nullptr;
    EXPECT_EQ(DAQmxLoadTask("anything", &task), DAQmxErrorInvalidIniFileSyntax);
}

TEST_F(PersistenceTest, ATaskThatCannotBeSavedWholeSavesNothing) {
    Task task("mixed");
    ASSERT_EQ(DAQmxCreateDIChan(task, "Dev1/port0/line0", "", DAQmx_Val_ChanPerLine), 0);
    EXPECT_EQ(DAQmxSaveTask(task, "", "", 0), DAQmxErrorInvalidAttributeValue);
    EXPECT_FALSE(fs::exists(storage()));
    // A saved scale whose file entry no longer inverts is refused when it is used.
    std::ofstream(storage()) << "[DAQmxScale flat]\nScaleType = Linear\nLin.Slope = 0\n"
                                "Lin.YIntercept = 1\nPreScaledUnits = Volts\n";
    Task ai;
    EXPECT_EQ(DAQmxCreateAIVoltageChan(ai, "Dev1/ai0", "", DAQmx_Val_Cfg_Default, 0, 1,
                                       DAQmx_Val_FromCustomScale, "flat"),
              DAQmxErrorZeroSlopeLinearScale);
}

}  // namespace
