// TEDS: a sensor's data sheet from the system description or a virtual file, its basic fields
// as physical channel attributes, the TEDS create calls taking the sensor from it, writing it,
// and images or calls that are refused whole.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "DaqmxTest.h"

using namespace daqmxtest;

namespace {

namespace fs = std::filesystem;

// A bit stream written field by field, least significant bit first.
class BitStream {
  public:
    // Appends the low bits of value and returns the stream itself, so fields can be chained. A
    // field starts at the next free bit, which may lie in the middle of a byte: put(30, 14) on an
    // empty stream gives the bytes 0x1E and 0x00, and the next field begins at bit 6 of the second
    // byte. The count must not exceed 32, the width of value.
    BitStream& put(uint32_t value, int bits) {
        for (int i = 0; i < bits; ++i, ++at_) {
            // A byte is added, as zero, when its first bit is reached. Whatever the last field
            // leaves over in the final byte therefore stays 0.
            if (at_ / 8 >= bytes_.size()) bytes_.push_back(0);
            if (value >> i & 1u)
                bytes_[at_ / 8] = static_cast<uint8_t>(bytes_[at_ / 8] | 1u << (at_ % 8));
        }
        return *this;
    }
    BitStream& single(float value) {
        uint32_t word = 0;
        // Copies the bit pattern of the float. A cast to uint32_t would drop the fraction, and for
        // a negative value such as -100 its result is undefined.
        std::memcpy(&word, &value, sizeof word);
        return put(word, 32);
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

// The basic fields, then the selector of a standard template and its ID.
BitStream basic(uint32_t maker, uint32_t model, uint32_t letter, uint32_t version, uint32_t serial,
                uint32_t templateId) {
    BitStream b;
    // The five widths add up to 64 bits, so the basic fields fill exactly 8 bytes and the selector
    // starts at bit 0 of byte 8. The test of refused images patches that byte and depends on this
    // layout.
    b.put(maker, 14).put(model, 15).put(letter, 5).put(version, 6).put(serial, 24);
    // The template ID begins at bit 2 of byte 8 and its top two bits fall into byte 9, so it is
    // not a byte of its own in the image.
    b.put(0, 2).put(templateId, 8);
    return b;
}

// A full bridge of 350 ohms measuring force in pounds: -100 to 100 lb over -2 to 2 mV/V.
std::vector<uint8_t> forceBridge(uint32_t serial) {
    BitStream b = basic(30, 1, 1, 1, serial, 33);
    // These fields add 158 bits to the 74 from basic(), 232 in all, so the image is 29 bytes with
    // no padding.
    b.put(5, 6).single(-100).single(100).put(0, 2).single(-2).single(2);
    b.put(2, 2).put(3490, 18).put(3, 2);
    return b.bytes();
}

// A Pt100 of the IEC curve, -50 to 200 degC, its coefficients as steps above their ranges' low
// ends: A 3.9083e-3, B -5.775e-7, C -4.18e-12, R0 100 ohms.
std::vector<uint8_t> pt100() {
    BitStream b = basic(17, 2, 1, 1, 42, 37);
    // 150 and 400 count degrees up from -200, which gives -50 and 200 degC. The fields end after
    // 148 bits, so the image has 19 bytes and the upper half of the last one is zero.
    b.put(150, 11).put(400, 11).put(983, 12).put(245, 10).put(182, 10).put(9000, 18).put(3, 2);
    return b.bytes();
}

// Writes the bytes as a JSON array of decimal numbers for the "teds" entries of a system
// description. The text holds more than "[" once a byte has been added, which is how the comma is
// left out before the first one; no bytes give "[]".
std::string json(const std::vector<uint8_t>& bytes) {
    std::string text = "[";
    for (auto byte : bytes) text += (text.size() > 1 ? ", " : "") + std::to_string(byte);
    return text + "]";
}

// A virtual TEDS file: the header, then a byte of 0 or 1 per bit.
std::string tedFile(const std::vector<uint8_t>& bytes, const std::string& header) {
    std::string text;
    // The header is spelled in the characters '0' and '1', but the file holds the byte values 0
    // and 1, hence the subtraction.
    for (char c : header) text.push_back(static_cast<char>(c - '0'));
    for (auto byte : bytes)
        for (int i = 0; i < 8; ++i) text.push_back(static_cast<char>(byte >> i & 1));
    // The text is full of zero bytes, so it has to travel as a std::string with its length; as a C
    // string it would end at the first 0 bit. A forceBridge image takes 40 header bytes and 29 * 8
    // data bytes, 272 in all.
    return text;
}

const char* kHeader = "1101101001101110000011001100110010111010";

class TedsTest : public DaqmxTest {
  protected:
    // BR1 gets sensors on ai0 (serial 123) and ai2 (serial 7) and none on ai1; Dev1 has none at
    // all. The tests rely on these gaps for their errors about a missing sensor, and on the serial
    // numbers to tell what a write has changed.
    void SetUp() override {
        DaqmxTest::SetUp();
        loadSystem(R"({"devices": [
            {"name": "Dev1", "productType": "PCIe-6363"},
            {"name": "BR1", "productType": "PXIe-4331",
             "teds": {"ai0": )" +
                   json(forceBridge(123)) + R"(, "ai2": )" + json(forceBridge(7)) + "}}]}");
    }
    void TearDown() override {
        // Removing a file that does not exist is no error for fs::remove, so tests that never call
        // write() pass through here as well.
        fs::remove(file_);
        DaqmxTest::TearDown();
    }
    std::string write(const std::string& contents) {
        // The temporary stream is destroyed at the end of this statement, so the contents are
        // flushed and the file is closed before the path is handed to a driver call. Each call
        // truncates the same file, so a test has one virtual file at a time.
        std::ofstream(file_, std::ios::binary) << contents;
        return file_;
    }
    // Reads a uInt32 attribute. The attribute call takes an untyped pointer, so this fits only
    // attributes of that type. A failure is recorded without ending the test, and 0 comes back.
    static uInt32 number(const char* channel, int32 attribute) {
        uInt32 value = 0;
        EXPECT_EQ(DAQmxGetPhysicalChanAttribute(channel, attribute, &value), 0) << extendedError();
        return value;
    }
    static std::vector<uint8_t> bitStream(const char* channel) {
        // With no buffer and size 0 the call returns the number of bytes needed, and the second
        // call fills a buffer of that size.
        const int32 size =
            DAQmxGetPhysicalChanAttribute(channel, DAQmx_PhysicalChan_TEDS_BitStream, nullptr, 0u);
        EXPECT_GT(size, 0) << extendedError();
        // A negative size is an error code. Cast to size_t it would become a huge allocation, so
        // it is raised to 0 after the expectation has reported it.
        std::vector<uint8_t> bytes(static_cast<size_t>(std::max(size, 0)));
        EXPECT_EQ(DAQmxGetPhysicalChanAttribute(channel, DAQmx_PhysicalChan_TEDS_BitStream,
                                                bytes.data(), static_cast<uInt32>(bytes.size())),
                  0);
        return bytes;
    }

  private:
    // The process ID keeps test processes that run at the same time from overwriting each other's
    // file.
    std::string file_ =
        (fs::temp_directory_path() / ("daqmx-teds-" + std::to_string(::getpid()) + ".ted"))
            .string();
};

TEST_F(TedsTest, TheSensorsTedsGivesTheBasicFieldsAndTheBridge) {
    uInt32 maker = 0;
    // The description already puts a sensor on ai0, yet its attributes stay unavailable until
    // DAQmxConfigureTEDS has read it.
    EXPECT_EQ(DAQmxGetPhysicalChanAttribute("BR1/ai0", DAQmx_PhysicalChan_TEDS_MfgID, &maker),
              DAQmxErrorTEDSSensorNotDetected)
        << "not configured yet";
    ASSERT_EQ(DAQmxConfigureTEDS("BR1/ai0", nullptr), 0) << extendedError();
    EXPECT_EQ(number("BR1/ai0", DAQmx_PhysicalChan_TEDS_MfgID), 30u);
    EXPECT_EQ(number("BR1/ai0", DAQmx_PhysicalChan_TEDS_ModelNum), 1u);
    EXPECT_EQ(number("BR1/ai0", DAQmx_PhysicalChan_TEDS_SerialNum), 123u);
    EXPECT_EQ(number("BR1/ai0", DAQmx_PhysicalChan_TEDS_VersionNum), 1u);
    char letter[4] = {};
    ASSERT_EQ(
        DAQmxGetPhysicalChanAttribute("BR1/ai0", DAQmx_PhysicalChan_TEDS_VersionLetter, letter, 4u),
        0);
    // The letter is stored as a number: the 1 written by forceBridge reads back as "A".
    EXPECT_STREQ(letter, "A");
    uInt32 ids[4] = {};
    ASSERT_EQ(
        DAQmxGetPhysicalChanAttribute("BR1/ai0", DAQmx_PhysicalChan_TEDS_TemplateIDs, ids, 4u), 0);
    EXPECT_EQ(ids[0], 33u);
    // The whole image must come back, template fields included, and not just the basic fields
    // checked above.
    EXPECT_EQ(bitStream("BR1/ai0"), forceBridge(123));

    // The TEDS maps -2 to 2 mV/V onto -100 to 100 lb: 50 lb reads back as 50 lb.
    setSignal("BR1/ai0", R"({"type": "dc", "value": 50.0})");
    Task task;
    // The call passes neither a bridge configuration nor a resistance, so the full bridge and the
    // 350 ohms checked below can come only from the TEDS.
    ASSERT_EQ(DAQmxCreateTEDSAIBridgeChan(task, "BR1/ai0", "load", -100, 100, DAQmx_Val_FromTEDS,
                                          DAQmx_Val_Internal, 2.5, ""),
              0)
        << extendedError();
    int32 config = 0, units = 0;
    double resistance = 0, value = 0;
    uInt32 isTeds = 0;
    char tedsUnits[16] = {};
    ASSERT_EQ(DAQmxGetChanAttribute(task, "load", DAQmx_AI_Bridge_Cfg, &config), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "load", DAQmx_AI_Bridge_NomResistance, &resistance), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "load", DAQmx_AI_Bridge_Units, &units), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "load", DAQmx_AI_TEDS_IsTEDS, &isTeds), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "load", DAQmx_AI_TEDS_Units, tedsUnits, 16u), 0);
    EXPECT_EQ(config, DAQmx_Val_FullBridge);
    EXPECT_EQ(resistance, 350.0);
    EXPECT_EQ(units, DAQmx_Val_FromTEDS);
    EXPECT_EQ(isTeds, 1u);
    EXPECT_STREQ(tedsUnits, "forcelb");
    ASSERT_EQ(DAQmxReadAnalogScalarF64(task, 1.0, &value, nullptr), 0) << extendedError();
    EXPECT_NEAR(value, 50.0, 1e-3);

    // Cleared, the channel has no TEDS again, and a TEDS create call says so.
    ASSERT_EQ(DAQmxClearTEDS("BR1/ai0"), 0);
    Task after;
    EXPECT_EQ(DAQmxCreateTEDSAIForceBridgeChan(after, "BR1/ai0", "", -100, 100, DAQmx_Val_Pounds,
                                               DAQmx_Val_Internal, 2.5, ""),
              DAQmxErrorTEDSSensorNotDetected);
}

// Three sources of a TEDS are compared through their serial numbers: 55 from the file, 7 from the
// sensor's own memory and 999 from the image written to it.
TEST_F(TedsTest, AVirtualFileAndAWrittenTedsReadBack) {
    // Dev1 has no sensor in the description, so the file alone supplies this channel's TEDS.
    ASSERT_EQ(DAQmxConfigureTEDS("Dev1/ai3", write(tedFile(forceBridge(55), kHeader)).c_str()), 0)
        << extendedError();
    EXPECT_EQ(bitStream("Dev1/ai3"), forceBridge(55));
    // Written without its basic fields, the sensor keeps its own serial number.
    const auto image = forceBridge(999);
    ASSERT_EQ(DAQmxWriteToTEDSFromArray("BR1/ai2", image.data(), static_cast<uInt32>(image.size()),
                                        DAQmx_Val_DoNotWrite),
              0)
        << extendedError();
    // Configuring again reads the sensor afresh, so the serial number below shows what the write
    // left in its memory.
    ASSERT_EQ(DAQmxConfigureTEDS("BR1/ai2", ""), 0);
    EXPECT_EQ(number("BR1/ai2", DAQmx_PhysicalChan_TEDS_SerialNum), 7u);
    // With DAQmx_Val_WriteToEEPROM the basic fields are written too, so the serial number changes
    // from 7 to 999.
    ASSERT_EQ(DAQmxWriteToTEDSFromFile("BR1/ai2", write(tedFile(image, kHeader)).c_str(),
                                       DAQmx_Val_WriteToEEPROM),
              0)
        << extendedError();
    ASSERT_EQ(DAQmxConfigureTEDS("BR1/ai2", ""), 0);
    EXPECT_EQ(number("BR1/ai2", DAQmx_PhysicalChan_TEDS_SerialNum), 999u);
    // A reset keeps both the sensor's memory and the configuration.
    ASSERT_EQ(DAQmxResetDevice("BR1"), 0);
    // No configure call follows the reset, so this answer comes from a configuration that outlived
    // it.
    EXPECT_EQ(number("BR1/ai2", DAQmx_PhysicalChan_TEDS_SerialNum), 999u);
}

TEST_F(TedsTest, AnRtdTedsGivesItsCoefficientsAndReadsItsTemperature) {
    ASSERT_EQ(DAQmxConfigureTEDS("Dev1/ai1", write(tedFile(pt100(), kHeader)).c_str()), 0)
        << extendedError();
    // Below 0 degC the Callendar-Van Dusen equation also uses C, so -40 brings in all the
    // coefficients: 100 * (1 - 0.156332 - 0.000924 - 0.000037) is about 84.27 ohms.
    setSignal("Dev1/ai1", R"({"type": "dc", "value": -40.0})");
    Task task;
    ASSERT_EQ(DAQmxCreateTEDSAIRTDChan(task, "Dev1/ai1", "rtd", -50, 200, DAQmx_Val_DegC,
                                       DAQmx_Val_3Wire, DAQmx_Val_Internal, 1e-3),
              0)
        << extendedError();
    int32 type = 0;
    double r0 = 0, a = 0, b = 0, c = 0, value = 0;
    ASSERT_EQ(DAQmxGetChanAttribute(task, "rtd", DAQmx_AI_RTD_Type, &type), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "rtd", DAQmx_AI_RTD_R0, &r0), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "rtd", DAQmx_AI_RTD_A, &a), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "rtd", DAQmx_AI_RTD_B, &b), 0);
    ASSERT_EQ(DAQmxGetChanAttribute(task, "rtd", DAQmx_AI_RTD_C, &c), 0);
    // The create call passes no RTD type. The type is Custom because the curve comes as
    // coefficients, and each is compared with a tolerance more than eight orders of magnitude
    // below its value.
    EXPECT_EQ(type, DAQmx_Val_Custom);
    EXPECT_NEAR(r0, 100.0, 1e-9);
    EXPECT_NEAR(a, 3.9083e-3, 1e-12);
    EXPECT_NEAR(b, -5.775e-7, 1e-15);
    EXPECT_NEAR(c, -4.18e-12, 1e-20);
    // The channel is a working RTD of that curve.
    ASSERT_EQ(DAQmxReadAnalogScalarF64(task, 1.0, &value, nullptr), 0) << extendedError();
    EXPECT_NEAR(value, -40.0, 0.05);
}

TEST_F(TedsTest, RefusedImagesAndCallsNameTheirItemAndChangeNothing) {
    const auto good = forceBridge(1);
    auto noTemplate = good;
    // Byte 8 follows the 64 bits of basic fields, and its two lowest bits are the selector, 0 in a
    // good image. Setting bit 0 makes it 1 and leaves the template ID above it alone.
    noTemplate[8] = static_cast<uint8_t>(noTemplate[8] | 1u);  // the selector of no template
    // Four bytes cannot hold the 8 bytes of basic fields.
    const uint8_t shortImage[] = {1, 2, 3, 4};
    struct Case {
        const char* what;
        // The call is stored and runs later in the loop, under the trace of its own case, not
        // while the table is built.
        std::function<int32()> call;
        int32 status;
        // A piece of text the extended error must contain, so that a right status given for the
        // wrong reason still fails the test.
        const char* named;
    } cases[] = {
        {"an image too short for the basic fields",
         [&] { return DAQmxWriteToTEDSFromArray("BR1/ai0", shortImage, 4, DAQmx_Val_DoNotWrite); },
         DAQmxErrorTEDSSensorDataError, "Bit Stream Size: 4 bytes"},
        {"an image of no standard template",
         [&] {
             return DAQmxWriteToTEDSFromArray("BR1/ai0", noTemplate.data(),
                                              static_cast<uInt32>(noTemplate.size()),
                                              DAQmx_Val_WriteToEEPROM);
         },
         DAQmxErrorTEDSSensorDataError, "no standard template"},
        {"a channel without a sensor",
         [&] {
             return DAQmxWriteToTEDSFromArray(
                 "Dev1/ai0", good.data(), static_cast<uInt32>(good.size()), DAQmx_Val_DoNotWrite);
         },
         DAQmxErrorTEDSSensorNotDetected, "Dev1/ai0"},
        {"a PROM the sensor lacks",
         [&] {
             return DAQmxWriteToTEDSFromArray(
                 "BR1/ai0", good.data(), static_cast<uInt32>(good.size()), DAQmx_Val_WriteToPROM);
         },
         DAQmxErrorTEDSDoesNotContainPROM, "BR1/ai0"},
        {"a file that is not there",
         [] { return DAQmxConfigureTEDS("BR1/ai0", "/nonexistent/sensor.ted"); },
         DAQmxErrorVirtualTEDSFileNotFound, "/nonexistent/sensor.ted"},
        {"a file without the header",
         [&] { return DAQmxConfigureTEDS("BR1/ai0", write(tedFile(good, "1111")).c_str()); },
         DAQmxErrorVirtualTEDSDataFileError, "does not start as a virtual TEDS file"},
        {"a file far larger than any TEDS",
         [&] {
             // The file starts with the right header, so it is the size that gets it refused. The
             // string of zeros is built by count because a literal would end at its first zero
             // byte.
             return DAQmxConfigureTEDS(
                 "BR1/ai0", write(tedFile(good, kHeader) + std::string(70000, '\0')).c_str());
         },
         DAQmxErrorVirtualTEDSDataFileError, "larger than a TEDS can be"},
        {"a list whose second channel has no sensor",
         [] { return DAQmxConfigureTEDS("BR1/ai0:1", ""); }, DAQmxErrorTEDSSensorNotDetected,
         "BR1/ai1"},
        {"a channel that is no AI channel", [] { return DAQmxConfigureTEDS("Dev1/ao0", ""); },
         DAQmxErrorInvalidTEDSPhysChanNotAI, "Dev1/ao0"},
        {"writing from no file",
         [] { return DAQmxWriteToTEDSFromFile("BR1/ai0", "", DAQmx_Val_DoNotWrite); },
         DAQmxErrorTEDSSensorDataError, "File Path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.status);
        // The extended error belongs to the latest failed call, so it must be read before the
        // attribute call below, which is expected to fail as well.
        EXPECT_NE(extendedError().find(c.named), std::string::npos) << extendedError();
        uInt32 maker = 0;
        // For the list "BR1/ai0:1" this shows that the call is all or nothing: ai0 has a sensor,
        // but the missing one on ai1 keeps ai0 unconfigured too.
        EXPECT_EQ(DAQmxGetPhysicalChanAttribute("BR1/ai0", DAQmx_PhysicalChan_TEDS_MfgID, &maker),
                  DAQmxErrorTEDSSensorNotDetected)
            << "nothing configured";
    }
    // The sensor's memory is as it was.
    ASSERT_EQ(DAQmxConfigureTEDS("BR1/ai0", ""), 0);
    EXPECT_EQ(bitStream("BR1/ai0"), forceBridge(123));
    // A bridge's TEDS does not make a thermocouple, and the task keeps nothing.
    Task task;
    EXPECT_EQ(DAQmxCreateTEDSAIThrmcplChan(task, "BR1/ai0", "", 0, 100, DAQmx_Val_DegC,
                                           DAQmx_Val_BuiltIn, 0, ""),
              DAQmxErrorTEDSIncompatibleSensorAndMeasType);
    // Starts at a value other than 0, so the 0 expected below must have been written by the call.
    uInt32 channels = 9;
    ASSERT_EQ(DAQmxGetTaskAttribute(task, DAQmx_Task_NumChans, &channels), 0);
    EXPECT_EQ(channels, 0u);
}

TEST_F(TedsTest, ADescriptionWithAnUnusableTedsIsRefused) {
    // The loader is called directly because its status is what is tested. Three bytes are fewer
    // than the 8 of the basic fields, and the error must give the path of the faulty entry within
    // the description.
    const int32 status = DAQmxSimLoadSystemJson(R"({"devices": [
        {"name": "BR1", "productType": "PXIe-4331", "teds": {"ai1": [1, 2, 3]}}]})");
    EXPECT_EQ(status, DAQmxErrorInvalidAttributeValue);
    const std::string text = extendedError();
    EXPECT_NE(text.find("/devices/0/teds/ai1"), std::string::npos) << text;
    EXPECT_NE(text.find("Bit Stream Size: 3 bytes"), std::string::npos) << text;
}

}  // namespace
