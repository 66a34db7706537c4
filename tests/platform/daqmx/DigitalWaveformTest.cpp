// Digital waveforms as the vendor's client reads and writes them through the C API: a byte a
// line in the waveform's column order, the channel and line names handed to its callback, and
// what a simulated device's undriven lines read.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "DaqmxTest.h"

namespace {

using daqmxtest::DaqmxTest;
using daqmxtest::extendedError;
using daqmxtest::Task;

// Attributes by channel and name, as the client's callback keeps them.
using Attributes = std::map<std::pair<uInt32, std::string>, std::string>;

int32 keep(uInt32 channel, const char name[], int32, const void* value, uInt32 size, void* data) {
    auto& kept = *static_cast<Attributes*>(data);
    kept[{channel, name}] = std::string(static_cast<const char*>(value), size - 1);
    return 0;
}

class DigitalWaveformTest : public DaqmxTest {
  protected:
    static uInt32 driven(const char* port) {
        uInt32 value = 0;
        EXPECT_EQ(DAQmxSimGetDOPort(port, &value), 0);
        return value;
    }
};

// A port's column 0 is its highest line; lines given one by one come lowest first.
TEST_F(DigitalWaveformTest, ColumnsOfAWrittenSampleGoToTheirLines) {
    Task out;
    addLines(out, "Dev1/port1", true);
    addLines(out, "Dev1/port2/line1:3", true);
    const std::array<uInt32, 2> widths{8, 3};
    // Channel by channel, each sample as wide as the widest channel.
    const std::array<uInt8, 16> data{1, 0, 0, 0, 0, 0, 1, 1, /* port1: lines 7, 1, 0 */
                                     1, 0, 1, 0, 0, 0, 0, 0 /* port2: lines 1 and 3 */};
    int32 written = 0;
    ASSERT_EQ(DAQmxInternalWriteDigitalWaveform(out, 1, 1, 1.0, DAQmx_Val_GroupByChannel,
                                                data.data(), widths.data(), 2, &written, nullptr),
              0)
        << extendedError();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(driven("Dev1/port1"), 0x83u);
    EXPECT_EQ(driven("Dev1/port2"), 0x0Au);
}

TEST_F(DigitalWaveformTest, ReadGivesBytesInColumnOrderWithNamesAndCounts) {
    Task out, in;
    addLines(out, "Dev1/port1", true);
    addLines(out, "Dev1/port2", true);
    const std::array<uInt32, 2> low{0, 0};
    ASSERT_EQ(DAQmxWriteDigitalU32(out, 1, 1, 1.0, DAQmx_Val_GroupByChannel, low.data(), nullptr,
                                   nullptr),
              0);
    const std::array<uInt32, 2> ports{0x81, 0x06};
    ASSERT_EQ(DAQmxWriteDigitalU32(out, 1, 1, 1.0, DAQmx_Val_GroupByChannel, ports.data(), nullptr,
                                   nullptr),
              0);
    addLines(in, "Dev1/port1", false);
    addLines(in, "Dev1/port2/line1:2", false);
    std::array<uInt8, 2 * 2 * 8> got{};
    std::array<uInt32, 2> widths{};
    std::array<int64, 2> t0{}, dt{};
    Attributes kept;
    int32 read = 0, perSample = 0;
    ASSERT_EQ(DAQmxInternalReadDigitalWaveform(in, 2, 1.0, DAQmx_Val_GroupByScanNumber, t0.data(),
                                               dt.data(), 2, keep, &kept, got.data(),
                                               static_cast<uInt32>(got.size()), &read, &perSample,
                                               widths.data(), 2, nullptr),
              0)
        << extendedError();
    EXPECT_EQ(read, 2);
    EXPECT_EQ(perSample, 8);
    EXPECT_EQ(widths, (std::array<uInt32, 2>{8, 2}));
    // By scan: port1's eight lines, then line1 and line2 of port2 padded to eight.
    const std::array<uInt8, 16> scan{1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], scan[i % 16]) << "byte " << i;
    EXPECT_EQ((kept[{0, "NI_LineNames"}]),
              "Dev1/port1/line7, Dev1/port1/line6, Dev1/port1/line5, Dev1/port1/line4, "
              "Dev1/port1/line3, Dev1/port1/line2, Dev1/port1/line1, Dev1/port1/line0");
    EXPECT_EQ((kept[{1, "NI_LineNames"}]), "Dev1/port2/line1, Dev1/port2/line2");
    EXPECT_EQ((kept[{0, "NI_ChannelName"}]), "Dev1/port1");
    EXPECT_GT(t0[0], 0);
    EXPECT_EQ(t0[1], t0[0]);
    EXPECT_EQ(dt[0], 0);  // on demand: no interval
}

// One channel over lines of two ports: every line has its column, in the list's order.
TEST_F(DigitalWaveformTest, AChannelOverTwoPortsHasAColumnForEachLine) {
    Task out, in;
    addLines(out, "Dev1/port1/line0, Dev1/port2/line3", true);
    ASSERT_EQ(DAQmxWriteDigitalScalarU32(out, 1, 1.0, 0x3, nullptr), 0) << extendedError();
    addLines(in, "Dev1/port2/line3, Dev1/port1/line0:1", false);
    std::array<uInt8, 3> got{};
    uInt32 width = 0;
    Attributes kept;
    int32 read = 0;
    ASSERT_EQ(DAQmxInternalReadDigitalWaveform(
                  in, 1, 1.0, DAQmx_Val_GroupByChannel, nullptr, nullptr, 0, keep, &kept,
                  got.data(), static_cast<uInt32>(got.size()), &read, nullptr, &width, 1, nullptr),
              0)
        << extendedError();
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(got, (std::array<uInt8, 3>{1, 1, 0}));
    EXPECT_EQ((kept[{0, "NI_LineNames"}]), "Dev1/port2/line3, Dev1/port1/line0, Dev1/port1/line1");
}

TEST_F(DigitalWaveformTest, DataThatDoesNotFitTheChannelsIsRefused) {
    Task out;
    addLines(out, "Dev1/port1", true);
    addLines(out, "Dev1/port2/line0:1", true);
    const std::vector<uInt8> ones(3 * 8, 1);
    struct Case {
        const char* what;
        std::vector<uInt32> widths;
        std::vector<uInt8> data;
        int32 status;
    };
    const Case cases[] = {
        {"three channels", {8, 2, 2}, ones, DAQmxErrorSingleChanWriteMultiChanTask},
        {"one channel", {8}, ones, DAQmxErrorSingleChanWriteMultiChanTask},
        {"too many lines", {8, 8}, ones, DAQmxErrorNumLinesMismatchInReadOrWrite},
        {"too few lines", {7, 2}, ones, DAQmxErrorNumLinesMismatchInReadOrWrite},
        {"not a level", {8, 2}, std::vector<uInt8>(16, 2), DAQmxErrorInvalidAttributeValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int32 written = -1;
        EXPECT_EQ(DAQmxInternalWriteDigitalWaveform(
                      out, 1, 1, 1.0, DAQmx_Val_GroupByChannel, c.data.data(), c.widths.data(),
                      static_cast<uInt32>(c.widths.size()), &written, nullptr),
                  c.status);
        EXPECT_EQ(written, 0);
        EXPECT_EQ(driven("Dev1/port1"), 0u);  // nothing of a refused write is driven
    }
    int32 read = 0;
    EXPECT_EQ(DAQmxInternalReadDigitalWaveform(out, 1, 1.0, DAQmx_Val_GroupByChannel, nullptr,
                                               nullptr, 0, nullptr, nullptr, nullptr, 0, &read,
                                               nullptr, nullptr, 0, nullptr),
              DAQmxErrorNULLPtr);
    std::array<uInt8, 8> small{};
    EXPECT_EQ(DAQmxInternalReadDigitalWaveform(out, 1, 1.0, DAQmx_Val_GroupByChannel, nullptr,
                                               nullptr, 0, nullptr, nullptr, small.data(),
                                               static_cast<uInt32>(small.size()), &read, nullptr,
                                               nullptr, 0, nullptr),
              DAQmxErrorReadBufferTooSmall);
}

// The vendor's simulated devices count on lines nothing drives: sample n holds n in each byte;
// lines a DO task holds read what it drives.
TEST_F(DigitalWaveformTest, ASimulatedDevicesUndrivenLinesCount) {
    loadSystem(R"({"devices": [{"name": "Sim1", "productType": "PCIe-6363", "simulated": true}]})");
    Task out, clockedIn, onDemand;
    addLines(out, "Sim1/port0/line8:15", true);
    const uInt32 high = 0xFF00;
    ASSERT_EQ(
        DAQmxWriteDigitalU32(out, 1, 1, 1.0, DAQmx_Val_GroupByChannel, &high, nullptr, nullptr), 0);
    addLines(clockedIn, "Sim1/port0", false);
    clocked(clockedIn, 1000, DAQmx_Val_FiniteSamps, 300);
    ASSERT_EQ(DAQmxStartTask(clockedIn), 0) << extendedError();
    advance(0.31);
    std::vector<uInt32> got(300);
    int32 read = 0;
    ASSERT_EQ(DAQmxReadDigitalU32(clockedIn, 300, 0.0, DAQmx_Val_GroupByChannel, got.data(), 300,
                                  &read, nullptr),
              0)
        << extendedError();
    for (uInt32 n = 0; n < 300; ++n)
        ASSERT_EQ(got[n], (n & 0xFF) * 0x01010001u | 0xFF00u) << "sample " << n;
    {  // a line once written stays driven when its task is gone
        Task gone;
        addLines(gone, "Sim1/port1/line7", true);
        ASSERT_EQ(DAQmxWriteDigitalScalarU32(gone, 1, 1.0, 0x80, nullptr), 0);
    }
    addLines(onDemand, "Sim1/port1", false);
    std::array<uInt8, 3> bytes{};
    for (uInt8 from : {uInt8{0x80}, uInt8{0x83}}) {
        ASSERT_EQ(DAQmxReadDigitalU8(onDemand, 3, 1.0, DAQmx_Val_GroupByChannel, bytes.data(), 3,
                                     &read, nullptr),
                  0);
        EXPECT_EQ(bytes, (std::array<uInt8, 3>{from, uInt8(from + 1), uInt8(from + 2)}));
    }
}

}  // namespace
