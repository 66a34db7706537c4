/*
 * NI-DAQmx C API as the daqstack adaptor uses it: the functions, their parameter lists and
 * types, the constants and the status codes. libnidaqmx (our simulated driver) implements every
 * declaration; the same declarations link against the vendor's driver for Linux.
 *
 * Every function may be called from any thread. Every function answers a status: 0 success,
 * a positive value a warning, a negative value an error (DAQmxError... below).
 *
 * Laid out as the vendor lays out its header, which tools read line by line to bind the library
 * without a C compiler: each function on one line, "int32 __CFUNC DAQmxName (...);", and each
 * constant on one "#define DAQmx...  value" line. Keep it so (hence no automatic formatting).
 */
#ifndef DAQSTACK_NIDAQMX_H
#define DAQSTACK_NIDAQMX_H

/* clang-format off */

/* The calling convention: the platform's own for C on Linux. */
#ifndef __CFUNC
#define __CFUNC
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Spelled with signed because the signedness of plain char depends on the platform; on ARM Linux
   it is unsigned. */
typedef signed char int8;
typedef unsigned char uInt8;
typedef signed short int16;
typedef unsigned short uInt16;
/* Built on int and not on long, which has 64 bits on 64-bit Linux. Sample arrays and out
   parameters are passed by pointer, so a different width would corrupt the caller's memory. */
typedef signed int int32;
typedef unsigned int uInt32;
typedef float float32;
typedef double float64;
/* long long has 64 bits on both 32-bit and 64-bit Linux, which the tick counts of the waveform
   calls and the total sample counters rely on. */
typedef signed long long int64;
typedef unsigned long long uInt64;
/* Four bytes wide, unlike the C++ bool. A getter that fills a bool32 would write past a one-byte
   bool, so callers need a real bool32 variable and then compare it with 0. */
typedef uInt32 bool32;
/* An opaque handle, filled in by the calls that create or load a task and given up with
   DAQmxClearTask. Callers pass it on and do not look behind it. */
typedef void *TaskHandle;

/* Event callbacks: called from the driver's notifier thread (or DAQmxSimAdvanceClock's caller
 * on the simulator's manual clock), never two of one task at a time. The return value is
 * ignored. */
typedef int32 (*DAQmxEveryNSamplesEventCallbackPtr)(TaskHandle taskHandle, int32 everyNsamplesEventType, uInt32 nSamples, void *callbackData);
/* status carries the way the task ended: 0 for a normal end, a negative code when an error stopped
   it. A handler that ignores it takes a failed run for a complete one. */
typedef int32 (*DAQmxDoneEventCallbackPtr)(TaskHandle taskHandle, int32 status, void *callbackData);
/* signalID repeats the signal the callback was registered for, so one function can serve several
   registrations and tell them apart. */
typedef int32 (*DAQmxSignalEventCallbackPtr)(TaskHandle taskHandle, int32 signalID, void *callbackData);

/* ---- Values ------------------------------------------------------------------------------- */

#define DAQmx_Val_Auto (-1)
/* A floating-point value, for the float64 timeout parameters. A timeout of 0 is the opposite case:
   the call tries once and returns with what it could do. */
#define DAQmx_Val_WaitInfinitely (-1.0)
/* Shares -1 with DAQmx_Val_Auto and DAQmx_Val_Cfg_Default. The number has no meaning by itself;
   the parameter that receives it decides what the default is. */
#define DAQmx_Val_Default (-1)

/* Edges, also the analog trigger slope */
#define DAQmx_Val_Rising 10280
/* The same pair is taken by activeEdge, triggerEdge and triggerSlope. For a slope, falling means
   that the signal passes the level on its way down. */
#define DAQmx_Val_Falling 10171

/* Coupling */
#define DAQmx_Val_AC 10045
/* DC coupling passes the whole signal, while AC coupling removes its constant part: a 1 V sine
   riding on 5 V reads about 5 V on average with DC and about 0 V with AC. */
#define DAQmx_Val_DC 10050
/* Connects the input to ground instead of the signal, which lets a caller measure the channel's
   own offset. */
#define DAQmx_Val_GND 10066

/* Terminal configuration */
#define DAQmx_Val_Cfg_Default (-1)
/* Referenced single-ended measures against the device's own ground, so a source that is grounded
   elsewhere can add the difference between the two grounds to the reading. */
#define DAQmx_Val_RSE 10083
/* Non-referenced single-ended measures against a shared sense input instead of the device's
   ground. */
#define DAQmx_Val_NRSE 10078
/* A differential channel uses two input pins, so a device offers fewer of them than single-ended
   channels. Voltage common to both pins cancels: 5.2 V and 5.0 V read as 0.2 V. */
#define DAQmx_Val_Diff 10106
#define DAQmx_Val_PseudoDiff 12529

/* Units, measurement and output types, channel types */
#define DAQmx_Val_Volts 10348
/* The measurement or output type, not the unit. It is easily confused with DAQmx_Val_Volts, which
   is what the units parameters expect. */
#define DAQmx_Val_Voltage 10322
#define DAQmx_Val_AI 10100
#define DAQmx_Val_AO 10102
#define DAQmx_Val_DI 10151
#define DAQmx_Val_DO 10153
/* Goes together with the customScaleName parameter of the create calls: the units say that a scale
   applies, and the name says which one. */
#define DAQmx_Val_FromCustomScale 10065

/* Sample mode */
#define DAQmx_Val_FiniteSamps 10178
/* The task runs until it is stopped. The sampsPerChan argument of the timing calls is then no end
   point but a hint for the size of the buffer. */
#define DAQmx_Val_ContSamps 10123
/* One sample per clock tick without a buffer, meant for control loops that must read and answer
   within each period. */
#define DAQmx_Val_HWTimedSinglePoint 12522

/* Sample timing type */
#define DAQmx_Val_SampClk 10388
#define DAQmx_Val_Handshake 10389
/* No clock: a sample is taken or put out when the program calls a read or write, so the spacing of
   samples follows the program and not the hardware. */
#define DAQmx_Val_OnDemand 10390
/* Timing that comes from the measured or generated signal itself, as with counters, where a
   finished period or pulse is a sample. There is no sample rate to set. */
#define DAQmx_Val_Implicit 10451
/* Samples digital lines when one of the watched lines changes, so the samples are not evenly
   spaced in time. */
#define DAQmx_Val_ChangeDetection 12504
#define DAQmx_Val_BurstHandshake 12548
/* Pipelined sample clocking lets a device work on several samples at once, which allows for delays
   between the clock edge and the data. */
#define DAQmx_Val_PipelinedSampClk 14668

/* Start trigger type */
#define DAQmx_Val_None 10230
/* As a trigger type it means that no trigger is set and the task begins at once when started. The
   auto-zero mode uses the same value for no auto-zeroing. */
#define DAQmx_Val_DigEdge 10150
/* An edge trigger reacts to a change of the line, a level trigger to its state. That is why pause
   triggers use levels: they hold for as long as the state lasts. */
#define DAQmx_Val_DigLvl 10152
#define DAQmx_Val_AnlgLvl 10101
/* Fires when the signal crosses a level in the chosen direction; a signal that is already past the
   level at the start must come back and cross it again. */
#define DAQmx_Val_AnlgEdge 10099
/* Fires on a band between two voltages instead of a single level; the condition says whether
   entering or leaving it counts. */
#define DAQmx_Val_AnlgWin 10103
#define DAQmx_Val_DigPattern 10398
/* Taken by the triggerWhen parameter of the digital pattern triggers, with the value below for the
   opposite condition. */
#define DAQmx_Val_PatternMatches 10254
#define DAQmx_Val_PatternDoesNotMatch 10253

/* Analog window trigger condition */
#define DAQmx_Val_EnteringWin 10163
/* Fires when the signal goes outside the band. With a band of 1 V to 3 V a signal that climbs from
   2 V fires as it passes 3 V. */
#define DAQmx_Val_LeavingWin 10208

/* Write regeneration mode */
#define DAQmx_Val_AllowRegen 10097
/* Without regeneration a sample is put out once, so the program must keep writing ahead of the
   output; falling behind ends in DAQmxErrorGenStoppedToPreventRegenOfOldSamples. */
#define DAQmx_Val_DoNotAllowRegen 10158
/* From here the values belong to the stream position and overwrite attributes, not to
   regeneration. This one counts the offset from the first sample of the task, for reads and for
   writes. */
#define DAQmx_Val_FirstSample 10424
/* Continues where the last read ended, the usual choice for reading a stream without gaps or
   repeats. */
#define DAQmx_Val_CurrReadPos 10425
/* Counts from the reference trigger and so needs one to be configured;
   DAQmxErrorNoRefTrigConfigured and DAQmxErrorCannotReadRelativeToRefTrigUntilDone are the related
   refusals. */
#define DAQmx_Val_RefTrig 10426
/* Counts from the first pretrigger sample: with 100 pretrigger samples, offset 0 here is the
   sample 100 places before the trigger position. */
#define DAQmx_Val_FirstPretrigSamp 10427
/* Counts from the newest sample, so useful offsets are negative: -100 with a read of 100 samples
   gives the latest 100, skipping older unread data. */
#define DAQmx_Val_MostRecentSamp 10428
/* The counterpart of DAQmx_Val_CurrReadPos for output tasks: a write continues after the previous
   one. */
#define DAQmx_Val_CurrWritePos 10430
/* Lets the acquisition go on when the reader falls behind, at the price of lost samples. A later
   read of a lost position answers DAQmxErrorSamplesNoLongerAvailable. */
#define DAQmx_Val_OverwriteUnreadSamps 10252
#define DAQmx_Val_DoNotOverwriteUnreadSamps 10159

/* AO idle output behaviour */
#define DAQmx_Val_ZeroVolts 12526
/* The output is disconnected when idle, so the wire is free to be driven by something else and
   does not sit at 0 V. */
#define DAQmx_Val_HighImpedance 12527
/* Keeps the last voltage on the output after the task ends, so a stopped task can still be driving
   a circuit. */
#define DAQmx_Val_MaintainExistingValue 12528

/* AO resolution units */
#define DAQmx_Val_Bits 10109

/* ADC timing mode */
#define DAQmx_Val_HighResolution 10195
/* High speed gives up resolution for a higher rate, the reverse of the mode above. */
#define DAQmx_Val_HighSpeed 14712
/* Slower conversion modes that average out mains hum; choose the one that matches the local mains
   frequency, here 50 Hz. */
#define DAQmx_Val_Best50HzRejection 14713
#define DAQmx_Val_Best60HzRejection 14714
#define DAQmx_Val_Automatic 16097

/* Auto-zero mode (also DAQmx_Val_None) */
#define DAQmx_Val_Once 10244
/* Measures the offset before each sample, which follows temperature drift closely but lowers the
   reachable sample rate; DAQmx_Val_Once does it one time per acquisition. */
#define DAQmx_Val_EverySample 10164

/* Task control actions */
#define DAQmx_Val_Task_Start 0
#define DAQmx_Val_Task_Stop 1
/* The task states are ordered: unverified, verified, reserved, committed, running. Asking for a
   later state passes through those before it, so verifying alone checks the settings without
   claiming hardware. */
#define DAQmx_Val_Task_Verify 2
/* Programs the hardware ahead of time. Starting and stopping a committed task in a loop is
   quicker, because the task falls back to this state and not to the beginning. */
#define DAQmx_Val_Task_Commit 3
/* Claims the device's resources for this task; another task that needs them meets
   DAQmxErrorResourceReserved until they are released. */
#define DAQmx_Val_Task_Reserve 4
/* Gives the claimed resources back without destroying the task, so its channels and settings
   remain for a later start. */
#define DAQmx_Val_Task_Unreserve 5
/* Ends whatever the task is doing at once, also when another thread is blocked in a read or write
   of it. */
#define DAQmx_Val_Task_Abort 6

/* Fill mode and data layout */
#define DAQmx_Val_GroupByChannel 0
/* Interleaves the channels. Two channels a and b with three samples lie as a0 b0 a1 b1 a2 b2,
   while grouping by channel gives a0 a1 a2 b0 b1 b2. Mixing the two up raises no error, just
   scrambled data. */
#define DAQmx_Val_GroupByScanNumber 1

/* Digital line grouping */
#define DAQmx_Val_ChanPerLine 0
/* Puts the named lines into one channel: eight lines become one channel eight bits wide, where
   DAQmx_Val_ChanPerLine would make eight channels. The choice decides how many values a read
   returns per sample. */
#define DAQmx_Val_ChanForAllLines 1

/* Product categories */
#define DAQmx_Val_MSeriesDAQ 14643
/* Answers of DAQmx_Dev_ProductCategory start here. Programs branch on the family instead of
   comparing product type strings. */
#define DAQmx_Val_XSeriesDAQ 15858
#define DAQmx_Val_ESeriesDAQ 14642
#define DAQmx_Val_SSeriesDAQ 14644
#define DAQmx_Val_BSeriesDAQ 14662
#define DAQmx_Val_SCSeriesDAQ 14645
#define DAQmx_Val_USBDAQ 14646
#define DAQmx_Val_AOSeries 14647
#define DAQmx_Val_DigitalIO 14648
#define DAQmx_Val_TIOSeries 14661
#define DAQmx_Val_DynamicSignalAcquisition 14649
#define DAQmx_Val_Switches 14650
/* The chassis is a device of its own, with a name, while the measuring channels belong to the
   modules in its slots. */
#define DAQmx_Val_CompactDAQChassis 14658
/* A module in a CompactDAQ chassis; DAQmx_Dev_CompactDAQ_ChassisDevName and
   DAQmx_Dev_CompactDAQ_SlotNum tell where it sits. */
#define DAQmx_Val_CSeriesModule 14659
#define DAQmx_Val_SCXIModule 14660
#define DAQmx_Val_NIELVIS 14755
#define DAQmx_Val_NetworkDAQ 14829
/* A valid answer, so code that switches on the category needs a branch for it. */
#define DAQmx_Val_Unknown 12588
#define DAQmx_Val_SCExpress 15886

/* Events */
#define DAQmx_Val_Acquired_Into_Buffer 1
/* For output tasks, where the event tells that room for new samples has opened. Input tasks use
   DAQmx_Val_Acquired_Into_Buffer, which tells that samples are ready to read. */
#define DAQmx_Val_Transferred_From_Buffer 2
/* Serves both as an event to register for and as a signal to export, although it stands in the
   list of events. */
#define DAQmx_Val_SampleClock 12487

/* Signals to export */
#define DAQmx_Val_AIConvertClock 12484
/* Exporting the start trigger of one task and using it as the trigger source of another makes both
   begin together. */
#define DAQmx_Val_StartTrigger 12491
#define DAQmx_Val_DoNotInvertPolarity 0
/* Inverts the signal on its way: a rising edge at the source arrives as a falling edge at the
   destination. */
#define DAQmx_Val_InvertPolarity 1
#define DAQmx_Val_SampleCompleteEvent 12530

/* Bus types */
#define DAQmx_Val_PCI 12582
#define DAQmx_Val_PCIe 13612
#define DAQmx_Val_PXI 12583
#define DAQmx_Val_PXIe 14706
#define DAQmx_Val_USB 12586
#define DAQmx_Val_CompactDAQ 14637
/* Devices reached over the network, which can disappear while a task runs; bus types are what
   DAQmx_Dev_BusType answers. */
#define DAQmx_Val_TCPIP 14828

/* ---- Attribute IDs, for the DAQmxGet/Set/Reset...Attribute calls ---------------------------- */

/* System */
#define DAQmx_Sys_DevNames 0x193B
/* The version is split over three integers (major, minor and update), so a check for a minimum
   version must compare them in that order. */
#define DAQmx_Sys_NIDAQMajorVersion 0x1272
#define DAQmx_Sys_NIDAQMinorVersion 0x1923
#define DAQmx_Sys_NIDAQUpdateVersion 0x2F22
/* This and the next two attributes list what is saved and not what is loaded: names of global
   channels, scales and tasks, as strings that need a buffer size. */
#define DAQmx_Sys_GlobalChans 0x1265
#define DAQmx_Sys_Scales 0x1266
#define DAQmx_Sys_Tasks 0x1267

/* Device */
#define DAQmx_Dev_ProductType 0x0631
#define DAQmx_Dev_ProductNum 0x231D
#define DAQmx_Dev_SerialNum 0x0632
/* Lets a program tell a simulated device from hardware before it trusts the readings. */
#define DAQmx_Dev_IsSimulated 0x22CA
#define DAQmx_Dev_ProductCategory 0x29A9
#define DAQmx_Dev_BusType 0x2326
#define DAQmx_Dev_NumDMAChans 0x233C
/* A list in one string, names separated by a comma and a blank, as in Dev1/ai0, Dev1/ai1. Parts of
   it can be passed directly to the create calls. */
#define DAQmx_Dev_AI_PhysicalChans 0x231E
#define DAQmx_Dev_AO_PhysicalChans 0x231F
/* Lines and ports are two views of the same pins: Dev1/port0/line0 is one line, Dev1/port0 the
   whole port. */
#define DAQmx_Dev_DI_Lines 0x2320
#define DAQmx_Dev_DI_Ports 0x2321
#define DAQmx_Dev_DO_Lines 0x2322
#define DAQmx_Dev_DO_Ports 0x2323
#define DAQmx_Dev_CI_PhysicalChans 0x2324
#define DAQmx_Dev_CO_PhysicalChans 0x2325
/* The terminals that can be named as sources or destinations of clocks, triggers and routes on
   this device. */
#define DAQmx_Dev_Terminals 0x2A40
/* Filled for a chassis; the names it lists are the devices to open for measurements. */
#define DAQmx_Dev_Chassis_ModuleDevNames 0x29B6
#define DAQmx_Dev_CompactDAQ_ChassisDevName 0x29B7
#define DAQmx_Dev_CompactDAQ_SlotNum 0x29B8
#define DAQmx_Dev_AnlgTrigSupported 0x2984
#define DAQmx_Dev_DigTrigSupported 0x2985
/* The limit for a single channel. On a multiplexed device the limit for several channels is
   shared: 1,000,000 samples per second over 4 channels leaves 250,000 for each. */
#define DAQmx_Dev_AI_MaxSingleChanRate 0x298C
#define DAQmx_Dev_AI_MaxMultiChanRate 0x298D
#define DAQmx_Dev_AI_MinRate 0x298E
/* True when the channels have converters of their own and sample at the same instant; otherwise
   one converter visits them in turn and DAQmx_AI_Conv_Rate matters. */
#define DAQmx_Dev_AI_SimultaneousSamplingSupported 0x298F
/* An array of pairs, low limit then high limit: -10, 10, -5, 5 are four elements but two ranges. */
#define DAQmx_Dev_AI_VoltageRngs 0x2990
#define DAQmx_Dev_AI_Couplings 0x2994
/* An array of DAQmx_Val codes, for checking before a create call whether the device can measure
   the wanted quantity. */
#define DAQmx_Dev_AI_MeasTypes 0x2FD2
#define DAQmx_Dev_AI_SampModes 0x2FDC
#define DAQmx_Dev_AO_SampClkSupported 0x2996
#define DAQmx_Dev_AO_MaxRate 0x2997
#define DAQmx_Dev_AO_MinRate 0x2998
#define DAQmx_Dev_AO_VoltageRngs 0x299B
#define DAQmx_Dev_AO_OutputTypes 0x2FD3
#define DAQmx_Dev_AO_SampModes 0x2FDD

/* Calibration */
#define DAQmx_SelfCal_Supported 0x1860
/* Temperature at the last self-calibration. Comparing it with DAQmx_Cal_DevTemp shows how far the
   device has drifted since. */
#define DAQmx_SelfCal_LastTemp 0x1864
#define DAQmx_ExtCal_RecommendedInterval 0x1868
#define DAQmx_ExtCal_LastTemp 0x1867
#define DAQmx_Cal_UserDefinedInfo 0x1861
/* The longest text DAQmx_Cal_UserDefinedInfo can store; ask for it before writing. */
#define DAQmx_Cal_UserDefinedInfo_MaxSize 0x191C
#define DAQmx_Cal_DevTemp 0x223B

/* Physical channel */
#define DAQmx_PhysicalChan_AI_TermCfgs 0x2342
#define DAQmx_PhysicalChan_AI_MeasTypes 0x2FD7
#define DAQmx_PhysicalChan_AI_InputSrcs 0x2FD8
#define DAQmx_PhysicalChan_AO_TermCfgs 0x29A3
#define DAQmx_PhysicalChan_AO_OutputTypes 0x2FD9
/* The number of lines in the port, which tells how many low bits of an integer sample carry data. */
#define DAQmx_PhysicalChan_DI_PortWidth 0x29A4
#define DAQmx_PhysicalChan_DI_SampClkSupported 0x29A5
#define DAQmx_PhysicalChan_DI_ChangeDetectSupported 0x29A6
#define DAQmx_PhysicalChan_DI_SampModes 0x2FE0
#define DAQmx_PhysicalChan_DO_PortWidth 0x29A7
#define DAQmx_PhysicalChan_DO_SampClkSupported 0x29A8
#define DAQmx_PhysicalChan_DO_SampModes 0x2FE1

/* Task */
#define DAQmx_Task_Name 0x1276
/* Lists the virtual channels, by the names given at creation; the physical names are found per
   channel with DAQmx_PhysicalChanName. */
#define DAQmx_Task_Channels 0x1273
#define DAQmx_Task_NumChans 0x2181
#define DAQmx_Task_Devices 0x230E
#define DAQmx_Task_NumDevices 0x29BA

/* Channel */
#define DAQmx_ChanType 0x187F
#define DAQmx_PhysicalChanName 0x18F5
#define DAQmx_ChanDescr 0x1926
/* True for a channel that came from the saved global channels, false for one that was created
   inside the task. */
#define DAQmx_ChanIsGlobal 0x2304
/* The limits the program asked for, in the channel's units. The device then picks an input range
   that covers them, which DAQmx_AI_Rng_High and DAQmx_AI_Rng_Low report: limits of 3 V either way
   on a device with 1 V, 5 V and 10 V ranges use the 5 V one. */
#define DAQmx_AI_Max 0x17DD
#define DAQmx_AI_Min 0x17DE
#define DAQmx_AI_Rng_High 0x1815
#define DAQmx_AI_Rng_Low 0x1816
#define DAQmx_AI_TermCfg 0x1097
#define DAQmx_AI_Coupling 0x0064
/* A float64 although it is usually a whole number; its meaning comes from
   DAQmx_AI_ResolutionUnits, such as bits. */
#define DAQmx_AI_Resolution 0x1765
#define DAQmx_AI_ResolutionUnits 0x1764
#define DAQmx_AI_MeasType 0x0695
#define DAQmx_AI_Voltage_Units 0x1094
#define DAQmx_AI_ADCTimingMode 0x29F9
#define DAQmx_AI_AutoZeroMode 0x1760
#define DAQmx_AI_CustomScaleName 0x17E0
/* The size of one raw sample in bits. It can exceed the resolution, as a 12-bit code is often
   stored in 16 bits. */
#define DAQmx_AI_RawSampSize 0x22DA
#define DAQmx_AO_Max 0x1186
#define DAQmx_AO_Min 0x1187
/* The range of the converter itself. A range closer to the wanted output gives finer steps: 16
   bits over 20 V are about 0.3 mV per step, over 10 V about half of that. */
#define DAQmx_AO_DAC_Rng_High 0x182E
#define DAQmx_AO_DAC_Rng_Low 0x182D
#define DAQmx_AO_Resolution 0x182C
#define DAQmx_AO_ResolutionUnits 0x182B
#define DAQmx_AO_OutputType 0x1108
#define DAQmx_AO_Voltage_Units 0x1184
#define DAQmx_AO_TermCfg 0x188E
#define DAQmx_AO_IdleOutputBehavior 0x2240
/* Needed to size buffers for the line reads, which use one byte per line. */
#define DAQmx_DI_NumLines 0x2178
#define DAQmx_DO_NumLines 0x2179
#define DAQmx_DI_Tristate 0x1890

/* Timing */
#define DAQmx_SampTimingType 0x1347
/* Finite, continuous or single point. Together with DAQmx_SampQuant_SampPerChan it says how long
   the task runs. */
#define DAQmx_SampQuant_SampMode 0x1300
/* A uInt64. When set through the variadic call, the argument must really have 64 bits, so a plain
   integer literal is not enough. */
#define DAQmx_SampQuant_SampPerChan 0x1310
/* The device divides a fixed timebase, so the rate in use can differ from the rate asked for. Read
   it back before computing times from sample numbers. */
#define DAQmx_SampClk_Rate 0x1344
#define DAQmx_SampClk_MaxRate 0x22C8
#define DAQmx_SampClk_Src 0x1852
#define DAQmx_SampClk_ActiveEdge 0x1301
/* The speed at which a multiplexed converter moves from channel to channel within one scan. Four
   channels at 1000 scans per second need at least 4000 conversions per second. */
#define DAQmx_AI_Conv_Rate 0x1848
#define DAQmx_AI_Conv_MaxRate 0x22C9
#define DAQmx_AI_Conv_Src 0x1502
#define DAQmx_AI_Conv_ActiveEdge 0x1853
/* The whole number by which the convert clock's timebase is divided: 100 kHz divided by 25 gives 4
   kHz. */
#define DAQmx_AI_Conv_TimebaseDiv 0x1335
#define DAQmx_SampClk_TimebaseDiv 0x18EB
/* Decides whether writes to several analog outputs appear together or one channel after another. */
#define DAQmx_AO_SimultaneousAOEnable 0x21A0

/* Triggers */
#define DAQmx_StartTrig_Type 0x1393
/* Lets a finite task run again on the next trigger without being restarted by the program. */
#define DAQmx_StartTrig_Retriggerable 0x190F
/* A common reference clock keeps devices from drifting apart during a long run; a shared start
   trigger alone lines up just the beginning. The rate must describe the source that is named. */
#define DAQmx_RefClk_Src 0x1316
#define DAQmx_RefClk_Rate 0x1315
#define DAQmx_DigEdge_StartTrig_Src 0x1407
/* Arms the task: until this trigger arrives, the start trigger is not looked for. Counters use it
   to begin together. */
#define DAQmx_ArmStartTrig_Type 0x1414
#define DAQmx_DigEdge_ArmStartTrig_Src 0x1417
#define DAQmx_DigEdge_ArmStartTrig_Edge 0x1415
/* Holds sampling while a level is present and goes on when it ends, so samples on both sides of a
   pause are neighbours in the data although time has passed. */
#define DAQmx_PauseTrig_Type 0x1366
#define DAQmx_DigLvl_PauseTrig_Src 0x1379
/* The level during which the task is paused, DAQmx_Val_High or DAQmx_Val_Low, not the level at
   which it runs. */
#define DAQmx_DigLvl_PauseTrig_When 0x1380
#define DAQmx_DigEdge_StartTrig_Edge 0x1404
#define DAQmx_AnlgEdge_StartTrig_Src 0x1398
#define DAQmx_AnlgEdge_StartTrig_Slope 0x1397
#define DAQmx_AnlgEdge_StartTrig_Lvl 0x1396
/* Noise guard for the analog edge. For a rising slope at 2 V with 0.5 V of hysteresis the signal
   must first fall below 1.5 V before crossing 2 V counts. */
#define DAQmx_AnlgEdge_StartTrig_Hyst 0x1395
#define DAQmx_AnlgWin_StartTrig_Src 0x1400
#define DAQmx_AnlgWin_StartTrig_When 0x1401
/* Top must lie above bottom; both are in the units of the channel that is watched. */
#define DAQmx_AnlgWin_StartTrig_Top 0x1403
#define DAQmx_AnlgWin_StartTrig_Btm 0x1402
#define DAQmx_RefTrig_Type 0x1419
/* How many samples to keep from before the trigger. Out of 1000 samples with 200 pretrigger
   samples, 800 follow the trigger. */
#define DAQmx_RefTrig_PretrigSamples 0x1445
#define DAQmx_AnlgEdge_RefTrig_Src 0x1424
#define DAQmx_AnlgEdge_RefTrig_Slope 0x1423
#define DAQmx_AnlgEdge_RefTrig_Lvl 0x1422
#define DAQmx_AnlgWin_RefTrig_Src 0x1426
#define DAQmx_AnlgWin_RefTrig_When 0x1427
#define DAQmx_AnlgWin_RefTrig_Top 0x1429
#define DAQmx_AnlgWin_RefTrig_Btm 0x1428
#define DAQmx_DigEdge_RefTrig_Src 0x1434
#define DAQmx_DigEdge_RefTrig_Edge 0x1430
#define DAQmx_DigPattern_StartTrig_Src 0x1410
/* A string and not a number, with characters that stand for the states of the lines named by the
   source. */
#define DAQmx_DigPattern_StartTrig_Pattern 0x2186
#define DAQmx_DigPattern_StartTrig_When 0x1411
#define DAQmx_DigPattern_RefTrig_Src 0x1437
#define DAQmx_DigPattern_RefTrig_Pattern 0x2187
#define DAQmx_DigPattern_RefTrig_When 0x1438
/* The filter timebase sets which pulse widths count as noise on the trigger line; its rate must
   describe the source named here. */
#define DAQmx_DigEdge_StartTrig_DigFltr_TimebaseSrc 0x2225
#define DAQmx_DigEdge_StartTrig_DigFltr_TimebaseRate 0x2226

/* Exported signals */
#define DAQmx_Exported_StartTrig_OutputTerm 0x0584
/* Names the terminal on which the task's sample clock appears, so that another task or device can
   sample in step. */
#define DAQmx_Exported_SampClk_OutputTerm 0x1663
#define DAQmx_Exported_AIConvClk_OutputTerm 0x1687
/* Takes one of the two values defined just below: a short pulse per sample, or a level that lasts. */
#define DAQmx_Exported_SampClk_OutputBehavior 0x186B
#define DAQmx_Val_Pulse 10265
#define DAQmx_Val_Level 10210
#define DAQmx_Exported_SampClk_Pulse_Polarity 0x1664
#define DAQmx_Exported_RdyForXferEvent_Lvl_ActiveLvl 0x22B6
/* The values for DAQmx_Exported_RdyForXferEvent_Lvl_ActiveLvl, kept next to the attribute and not
   in the values section above. */
#define DAQmx_Val_ActiveHigh 10095
#define DAQmx_Val_ActiveLow 10096

/* Read, write and buffer */
#define DAQmx_Read_AvailSampPerChan 0x1223
/* A running total in 64 bits: at 1,000,000 samples per second a 32-bit count would wrap after
   about 71 minutes. */
#define DAQmx_Read_TotalSampPerChanAcquired 0x192A
#define DAQmx_Read_RelativeTo 0x190A
/* Added to the position that DAQmx_Read_RelativeTo chooses. It is signed, since counting back from
   the newest sample needs negative values. */
#define DAQmx_Read_Offset 0x190B
#define DAQmx_Read_OverWrite 0x1211
/* The position of the next read when reading from the current position. The difference to the
   total acquired is the backlog. */
#define DAQmx_Read_CurrReadPos 0x1221
/* Seconds to sleep between checks while a read waits. Longer sleeps save processor time but delay
   the moment when arriving data is noticed. */
#define DAQmx_Read_SleepTime 0x22B0
#define DAQmx_Write_RelativeTo 0x190C
#define DAQmx_Write_Offset 0x190D
#define DAQmx_Write_CurrWritePos 0x1458
#define DAQmx_Write_SleepTime 0x22B2
#define DAQmx_Read_NumChans 0x217B
/* When true, a read on a task that is not running starts it. When false, such a read is an error,
   as DAQmxErrorReadNotRunningAndNoAutoStart says. */
#define DAQmx_Read_AutoStart 0x1826
/* Restricts reads to some of the task's channels. The count of channels to size arrays for is then
   DAQmx_Read_NumChans and not DAQmx_Task_NumChans. */
#define DAQmx_Read_ChannelsToRead 0x1823
/* Changes what an automatic sample count means for a finite task: take what is there now instead
   of waiting for the whole acquisition. */
#define DAQmx_Read_ReadAllAvailSamp 0x1215
/* The stride of one channel in the line reads; it follows the channel with the most lines. */
#define DAQmx_Read_DigitalLines_BytesPerChan 0x217C
#define DAQmx_Write_DigitalLines_BytesPerChan 0x217F
#define DAQmx_Read_DefaultNumberOfSamplesToRead 0x31E8
/* Room in the output buffer, in samples per channel. Writing no more than this does not have to
   wait. */
#define DAQmx_Write_SpaceAvail 0x1460
#define DAQmx_Write_TotalSampPerChanGenerated 0x192B
/* Takes DAQmx_Val_AllowRegen or DAQmx_Val_DoNotAllowRegen and is normally set before the first
   write. */
#define DAQmx_Write_RegenMode 0x1453
#define DAQmx_Write_NumChans 0x217E
/* Buffer sizes count samples per channel. At 10,000 samples per second a buffer of 100,000 gives a
   reader 10 seconds before it overflows. */
#define DAQmx_Buf_Input_BufSize 0x186C
#define DAQmx_Buf_Output_BufSize 0x186D

/* ---- Status codes ------------------------------------------------------------------------- */

#define DAQmxSuccess 0

/* Errors are negative and in brackets, so the macros stay whole inside larger expressions.
   Programs compare against them by name, which ties them to the numbers. */
#define DAQmxErrorInvalidAttributeValue (-200077)
#define DAQmxErrorMinNotLessThanMax (-200082)
#define DAQmxErrorInvalidTask (-200088)
/* Two tasks with the same name cannot exist together, which also shows up when an earlier task was
   not cleared. */
#define DAQmxErrorDuplicateTask (-200089)
/* Multiplexed devices watch the analog trigger on the first channel they scan, so the trigger
   channel has to be created first. */
#define DAQmxErrorAnalogTrigChanNotFirstInScanList (-200131)
#define DAQmxErrorAnalogTrigChanNotFirstInScanListForDevice (-201102)
#define DAQmxErrorPhysicalChanDoesNotExist (-200170)
#define DAQmxErrorInvalidDeviceID (-200220)
/* The buffer passed for a string was shorter than the text. Ask with size 0, allocate, and call
   again. */
#define DAQmxErrorBufferTooSmallForString (-200228)
/* The array cannot hold the samples asked for over all channels; its size counts elements in
   total, not per channel. */
#define DAQmxErrorReadBufferTooSmall (-200229)
/* The reader was too slow and the buffer has been overwritten. Reading more often, reading more
   per call or enlarging the buffer helps. */
#define DAQmxErrorSamplesNoLongerAvailable (-200279)
#define DAQmxErrorNegativeReadSampleNumber (-200277)
#define DAQmxErrorCannotReadRelativeToRefTrigUntilDone (-200281)
#define DAQmxErrorNoRefTrigConfigured (-200282)
#define DAQmxErrorNegativeWriteSampleNumber (-200287)
#define DAQmxErrorSamplesNoLongerWriteable (-200289)
#define DAQmxErrorRetriggeringInvalidForGivenSettings (-201320)
#define DAQmxErrorRefClkRateRefClkSrcMismatch (-200744)
/* Unlike DAQmxErrorSamplesNotYetAvailable, waiting does not help here: the task ends before so
   many samples exist. */
#define DAQmxErrorSamplesWillNeverBeAvailable (-200278)
/* The usual result of a read whose timeout ran out, often because an expected trigger or external
   clock did not come. The task itself can still be running. */
#define DAQmxErrorSamplesNotYetAvailable (-200284)
#define DAQmxErrorSamplesWillNeverBeGenerated (-200288)
/* The output ran dry with regeneration off. The program has to write faster, or write more before
   the start. */
#define DAQmxErrorGenStoppedToPreventRegenOfOldSamples (-200290)
/* The output buffer stayed full for the whole timeout, so the program is ahead of the device and
   not behind it. */
#define DAQmxErrorSamplesCanNotYetBeWritten (-200292)
#define DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition (-200294)
#define DAQmxErrorSampClkRateTooLow (-200331)
#define DAQmxErrorAttributeNotSupportedInTaskContext (-200452)
#define DAQmxErrorAttrNotSupportedForNonBufferedOutput (-200454)
/* A buffered output has to be written to before it is started, because the first clock tick
   already needs data. */
#define DAQmxErrorWriteBufferEmptyAtStart (-200462)
#define DAQmxErrorReadNotRunningAndNoAutoStart (-200473)
#define DAQmxErrorOperationTimedOut (-200474)
#define DAQmxErrorNoChansInTask (-200478)
/* Many settings are fixed while the task runs; stop it, change them and start again. */
#define DAQmxErrorCannotPerformOpWhenTaskRunning (-200479)
#define DAQmxErrorChanNotInTask (-200486)
#define DAQmxErrorChanAlreadyInTask (-200489)
#define DAQmxErrorPropertyNotSettableWhenTaskRunning (-200557)
/* A task holds channels of one kind, so analog inputs and analog outputs need separate tasks, even
   on the same device. */
#define DAQmxErrorChanTypeMismatchForTask (-200559)
/* A separate code from the read timeouts: the task was still running when the wait gave up, which
   is not a failure of the task. */
#define DAQmxErrorWaitUntilDoneTimedOut (-200560)
#define DAQmxErrorNULLPtr (-200604)
#define DAQmxErrorOnboardMemUnderflowVariant (-200621)
#define DAQmxErrorOnboardMemUnderflow (-200016)
#define DAQmxErrorDACUnderflow (-200018)
/* Devices that sample just by clock refuse software-timed reads; such tasks need a timing call
   before they start. */
#define DAQmxErrorOnDemandNotSupportedForAI (-200757)
#define DAQmxErrorOnDemandNotSupportedForAO (-200758)
#define DAQmxErrorDeviceCannotBeAccessed (-201003)
#define DAQmxErrorRouteSourceNotFound (-89120)
#define DAQmxErrorRouteDestinationNotFound (-89121)
#define DAQmxErrorResourcesInUseForRoute (-89137)
#define DAQmxErrorDeviceResetExternally (-88709)
/* Another task, possibly in another process, holds what this one needs. It goes away when that
   task is cleared or unreserved. */
#define DAQmxErrorResourceReserved (-50103)
#define DAQmxErrorPALMemoryFull (-50352)
#define DAQmxErrorPALSoftwareFault (-50150)
/* The scalar calls handle one value and thus one channel; a task with more channels needs the
   array calls. */
#define DAQmxErrorSingleChanReadMultiChanTask (-200523)
#define DAQmxErrorSingleChanWriteMultiChanTask (-200524)
/* The number of bytes or lines passed does not match the lines of the task's channels. */
#define DAQmxErrorNumLinesMismatchInReadOrWrite (-200463)
#define DAQmxErrorAttrNotSupported (-200197)
#define DAQmxErrorOperationDoesNotSupportDeviceContext (-201118)
#define DAQmxErrorTrigWhenOnDemandSampTiming (-200262)
#define DAQmxErrorMismatchedInputArraySizes (-200672)
#define DAQmxErrorEveryNSampsAcqIntoBufferEventNotSupportedByDevice (-200981)
#define DAQmxErrorEveryNSampsTransferredFromBufferEventNotSupportedByDevice (-200980)
/* One callback per event and task. To replace it, unregister with a NULL callback first. */
#define DAQmxErrorEveryNSampsAcqIntoBufferEventAlreadyRegistered (-200966)
#define DAQmxErrorEveryNSampsTransferredFromBufferEventAlreadyRegistered (-200967)
#define DAQmxErrorDoneEventAlreadyRegistered (-200950)
#define DAQmxErrorSignalEventAlreadyRegistered (-200949)
#define DAQmxErrorSignalEventTypeNotSupportedByChanTypesOrDevices (-200987)
/* Registration comes before the start; doing it after would miss events that have already
   happened. */
#define DAQmxErrorCannotRegisterEventWhileTaskIsRunning (-200960)
#define DAQmxErrorCannotUnregisterEventWhileTaskIsRunning (-200986)
#define DAQmxErrorWriteBufferTooSmall (-200609)

/* Warnings are positive, so a failure test must ask for a status below 0 and not for one that
   differs from 0: the call has done its work and its outputs are valid. */
#define DAQmxWarningADCOverloaded 200005
/* Reported when a finite task is stopped before it has handled the samples it was set up for. */
#define DAQmxWarningStoppedBeforeDone 200010
#define DAQmxWarningRateViolatesSettlingTime 200011
#define DAQmxWarningPossibleGlitchDuringWrite 200015
#define DAQmxWarningRateCoercedToMinimum 200017
#define DAQmxWarningSampValCoercedToMax 200021
#define DAQmxWarningSampValCoercedToMin 200022
#define DAQmxWarningClockRateCoercedToMinimum 200027
/* The text was cut to fit the buffer. The result can be used but is incomplete. */
#define DAQmxWarningStringTruncated 200026

/* ---- Errors ------------------------------------------------------------------------------- */

/* A NULL buffer (or size 0) answers the size needed, terminator included. */
int32 __CFUNC DAQmxGetExtendedErrorInfo (char errorString[], uInt32 bufferSize);
/* Describes the code in general terms and needs no task. DAQmxGetExtendedErrorInfo instead tells
   about the last failure, so it should be called right after it, on the same thread. */
int32 __CFUNC DAQmxGetErrorString (int32 errorCode, char errorString[], uInt32 bufferSize);

/* ---- Attributes by ID ------------------------------------------------------------------------
 * The value's type is the attribute's. A getter takes a pointer to it; for a string or an array
 * the buffer's size (in characters or elements) follows, and size 0 answers the size needed. A
 * setter takes the value itself (a bool32 for a bool, a const char* for a string). An attribute
 * the device or task does not have answers DAQmxErrorAttrNotSupported (system, devices and
 * physical channels) or DAQmxErrorAttributeNotSupportedInTaskContext (tasks).
 */
int32 __CFUNC DAQmxGetSystemInfoAttribute (int32 attribute, void *value, ...);
/* The three dots hold the buffer size for strings and arrays and are left empty for plain numbers.
   The compiler checks neither, so the argument list must follow the attribute's type. */
int32 __CFUNC DAQmxGetDeviceAttribute (const char device[], int32 attribute, void *value, ...);
int32 __CFUNC DAQmxGetPhysicalChanAttribute (const char physicalChannel[], int32 attribute, void *value, ...);
int32 __CFUNC DAQmxGetCalInfoAttribute (const char deviceName[], int32 attribute, void *value, ...);
/* In a variadic call the compiler does not convert arguments. A float64 attribute needs 1000.0 and
   not 1000, because the callee fetches eight bytes of floating point. */
int32 __CFUNC DAQmxSetCalInfoAttribute (const char deviceName[], int32 attribute, ...);
int32 __CFUNC DAQmxGetTaskAttribute (TaskHandle taskHandle, int32 attribute, void *value, ...);
int32 __CFUNC DAQmxGetChanAttribute (TaskHandle taskHandle, const char channel[], int32 attribute, void *value, ...);
/* channel names virtual channels of the task. The value follows as a variadic argument in exactly
   the attribute's type. */
int32 __CFUNC DAQmxSetChanAttribute (TaskHandle taskHandle, const char channel[], int32 attribute, ...);
/* Puts the attribute back to its default, which is not the same as setting 0: the default can
   depend on the device and on other settings. */
int32 __CFUNC DAQmxResetChanAttribute (TaskHandle taskHandle, const char channel[], int32 attribute);
int32 __CFUNC DAQmxGetTimingAttribute (TaskHandle taskHandle, int32 attribute, void *value, ...);
/* Some timing attributes depend on others, so set the timing type first and then the rate or
   source that belongs to it. */
int32 __CFUNC DAQmxSetTimingAttribute (TaskHandle taskHandle, int32 attribute, ...);
int32 __CFUNC DAQmxResetTimingAttribute (TaskHandle taskHandle, int32 attribute);
int32 __CFUNC DAQmxGetTimingAttributeEx (TaskHandle taskHandle, const char deviceNames[], int32 attribute, void *value, ...);
/* The Ex forms limit a setting to the named devices, for tasks that span several of them. Without
   it a setting applies to the whole task. */
int32 __CFUNC DAQmxSetTimingAttributeEx (TaskHandle taskHandle, const char deviceNames[], int32 attribute, ...);
int32 __CFUNC DAQmxResetTimingAttributeEx (TaskHandle taskHandle, const char deviceNames[], int32 attribute);
int32 __CFUNC DAQmxGetTrigAttribute (TaskHandle taskHandle, int32 attribute, void *value, ...);
/* Setting a trigger through single attributes takes several calls; the Cfg calls further down set
   type, source and condition at once. */
int32 __CFUNC DAQmxSetTrigAttribute (TaskHandle taskHandle, int32 attribute, ...);
int32 __CFUNC DAQmxResetTrigAttribute (TaskHandle taskHandle, int32 attribute);
int32 __CFUNC DAQmxGetExportedSignalAttribute (TaskHandle taskHandle, int32 attribute, void *value, ...);
int32 __CFUNC DAQmxSetExportedSignalAttribute (TaskHandle taskHandle, int32 attribute, ...);
int32 __CFUNC DAQmxResetExportedSignalAttribute (TaskHandle taskHandle, int32 attribute);
int32 __CFUNC DAQmxGetReadAttribute (TaskHandle taskHandle, int32 attribute, void *value, ...);
/* Position and offset set here stay in force for the following reads, including those made by
   other code that shares the task. */
int32 __CFUNC DAQmxSetReadAttribute (TaskHandle taskHandle, int32 attribute, ...);
int32 __CFUNC DAQmxResetReadAttribute (TaskHandle taskHandle, int32 attribute);
int32 __CFUNC DAQmxGetWriteAttribute (TaskHandle taskHandle, int32 attribute, void *value, ...);
int32 __CFUNC DAQmxSetWriteAttribute (TaskHandle taskHandle, int32 attribute, ...);
int32 __CFUNC DAQmxResetWriteAttribute (TaskHandle taskHandle, int32 attribute);
int32 __CFUNC DAQmxGetBufferAttribute (TaskHandle taskHandle, int32 attribute, void *value, ...);
/* Takes a uInt32 count of samples per channel. An explicit size replaces the one derived from the
   timing settings. */
int32 __CFUNC DAQmxSetBufferAttribute (TaskHandle taskHandle, int32 attribute, ...);
int32 __CFUNC DAQmxResetBufferAttribute (TaskHandle taskHandle, int32 attribute);

/* The channels the calling thread's last create call made, as a list of names. */
int32 __CFUNC DAQmxInternalGetLastCreatedChan (char value[], uInt32 size);

/* ---- System and devices ------------------------------------------------------------------- */

int32 __CFUNC DAQmxGetSysDevNames (char *data, uInt32 bufferSize);
/* The three version getters fill a uInt32 each; data must point to a variable and not to a text
   buffer. */
int32 __CFUNC DAQmxGetSysNIDAQMajorVersion (uInt32 *data);
int32 __CFUNC DAQmxGetSysNIDAQMinorVersion (uInt32 *data);
/* Call it with size 0 to learn the length, allocate that many characters and call again. The other
   string getters follow the same two steps. */
int32 __CFUNC DAQmxGetDevProductType (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevProductCategory (const char device[], int32 *data);
int32 __CFUNC DAQmxGetDevIsSimulated (const char device[], bool32 *data);
int32 __CFUNC DAQmxGetDevAnlgTrigSupported (const char device[], bool32 *data);
/* Returns the device to its initial state and aborts the tasks that use it, so it is no harmless
   first step when other programs share the device. */
int32 __CFUNC DAQmxResetDevice (const char deviceName[]);
/* A simulated device has nothing to calibrate: these succeed where the device family has them. */
int32 __CFUNC DAQmxDeviceSupportsCal (const char deviceName[], bool32 *calSupported);
/* Self-calibration measures the device's internal reference and takes a while; the device should
   not be in use by a task. */
int32 __CFUNC DAQmxSelfCal (const char deviceName[]);
/* The date comes back in five separate integers, from year down to minute, and all five pointers
   are needed. */
int32 __CFUNC DAQmxGetSelfCalLastDateAndTime (const char deviceName[], uInt32 *year, uInt32 *month, uInt32 *day, uInt32 *hour, uInt32 *minute);
int32 __CFUNC DAQmxGetExtCalLastDateAndTime (const char deviceName[], uInt32 *year, uInt32 *month, uInt32 *day, uInt32 *hour, uInt32 *minute);
int32 __CFUNC DAQmxSelfTestDevice (const char deviceName[]);
/* Goes back to the constants of the last external calibration, dropping the effect of
   self-calibrations since then. */
int32 __CFUNC DAQmxRestoreLastExtCalConst (const char deviceName[]);

/* ---- Tasks -------------------------------------------------------------------------------- */

int32 __CFUNC DAQmxCreateTask (const char taskName[], TaskHandle *taskHandle);
/* Stops the task if needed and releases its resources. The handle is dead afterwards and must not
   be used again; tasks that are not cleared keep their devices reserved. */
int32 __CFUNC DAQmxClearTask (TaskHandle taskHandle);
/* Starting a task explicitly before a loop of reads avoids the cost of starting and stopping it on
   each call. */
int32 __CFUNC DAQmxStartTask (TaskHandle taskHandle);
/* Returns the task to the state it had before the start. Samples that have not been read are no
   longer there after a restart. */
int32 __CFUNC DAQmxStopTask (TaskHandle taskHandle);
/* action is one of the DAQmx_Val_Task values. It gives finer control than start and stop, such as
   reserving devices early to find conflicts before the run. */
int32 __CFUNC DAQmxTaskControl (TaskHandle taskHandle, int32 action);
/* Returns at once and so suits polling. The status can also report an error that stopped the task,
   which is why it should be checked before the flag. */
int32 __CFUNC DAQmxIsTaskDone (TaskHandle taskHandle, bool32 *isTaskDone);
/* DAQmxErrorWaitUntilDoneTimedOut once timeToWait seconds pass (-1: no limit). */
int32 __CFUNC DAQmxWaitUntilTaskDone (TaskHandle taskHandle, float64 timeToWait);

/* ---- Channels ----------------------------------------------------------------------------- */

int32 __CFUNC DAQmxCreateAIVoltageChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, const char customScaleName[]);
/* Has no terminal configuration parameter, unlike the input version. The limits bound what later
   writes may contain and help to choose the converter's range. */
int32 __CFUNC DAQmxCreateAOVoltageChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, const char customScaleName[]);
/* The line grouping decides how many channels come out of one call: with a whole port it is one
   channel or one for each line. */
int32 __CFUNC DAQmxCreateDIChan (TaskHandle taskHandle, const char lines[], const char nameToAssignToLines[], int32 lineGrouping);
/* The name parameter may be left out with NULL, and the channel is then called after its physical
   lines. */
int32 __CFUNC DAQmxCreateDOChan (TaskHandle taskHandle, const char lines[], const char nameToAssignToLines[], int32 lineGrouping);

/* AI channel attributes */
int32 __CFUNC DAQmxGetAIMax (TaskHandle taskHandle, const char channel[], float64 *data);
/* Minimum and maximum are set one at a time, and the minimum must stay below the maximum. When
   both move up, set the maximum first so that the pair is valid in between. */
int32 __CFUNC DAQmxSetAIMax (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIMin (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIMin (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAITermCfg (TaskHandle taskHandle, const char channel[], int32 *data);
/* Changing the terminal configuration changes which pins the channel uses, so it has to agree with
   the wiring. */
int32 __CFUNC DAQmxSetAITermCfg (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAICoupling (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAICoupling (TaskHandle taskHandle, const char channel[], int32 data);
/* A float64, in the units that DAQmx_AI_ResolutionUnits names. */
int32 __CFUNC DAQmxGetAIResolution (TaskHandle taskHandle, const char channel[], float64 *data);
/* Trades speed for noise. A slower mode also lowers the highest sample rate, so the rate may have
   to be lowered with it. */
int32 __CFUNC DAQmxSetAIADCTimingMode (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxSetAIAutoZeroMode (TaskHandle taskHandle, const char channel[], int32 data);

/* AO channel attributes */
int32 __CFUNC DAQmxGetAOMax (TaskHandle taskHandle, const char channel[], float64 *data);
/* These limits are in the channel's units, while the DAC range calls below speak about the
   converter itself. */
int32 __CFUNC DAQmxSetAOMax (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAOMin (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAOMin (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAODACRngHigh (TaskHandle taskHandle, const char channel[], float64 *data);
/* Set high and low to a range the device offers, as DAQmx_Dev_AO_VoltageRngs lists them. */
int32 __CFUNC DAQmxSetAODACRngHigh (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAODACRngLow (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAODACRngLow (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAOResolution (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxGetAOResolutionUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetAOIdleOutputBehavior (TaskHandle taskHandle, const char channel[], int32 *data);
/* Decides what the wire carries when no task drives it, which matters when the output controls
   equipment. */
int32 __CFUNC DAQmxSetAOIdleOutputBehavior (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetAODataXferMech (TaskHandle taskHandle, const char channel[]);

/* ---- Timing ------------------------------------------------------------------------------- */

int32 __CFUNC DAQmxCfgSampClkTiming (TaskHandle taskHandle, const char source[], float64 rate, int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan);
/* Counters' timing: each sample is one measurement (CI) or one pulse (CO). */
int32 __CFUNC DAQmxCfgImplicitTiming (TaskHandle taskHandle, int32 sampleMode, uInt64 sampsPerChan);
/* Digital timing of the devices that handshake with a peripheral (PCIe-6535). */
int32 __CFUNC DAQmxCfgHandshakingTiming (TaskHandle taskHandle, int32 sampleMode, uInt64 sampsPerChan);
/* Takes the same arguments as DAQmxCfgSampClkTiming, so switching between the two kinds of
   clocking needs no other change in the call. */
int32 __CFUNC DAQmxCfgPipelinedSampClkTiming (TaskHandle taskHandle, const char source[], float64 rate, int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan);
/* The clock comes from outside: sampleClkSrc is the terminal it arrives on, and the rate tells the
   driver how fast that clock will be. */
int32 __CFUNC DAQmxCfgBurstHandshakingTimingImportClock (TaskHandle taskHandle, int32 sampleMode, uInt64 sampsPerChan, float64 sampleClkRate, const char sampleClkSrc[], int32 sampleClkActiveEdge, int32 pauseWhen, int32 readyEventActiveLevel);
/* The device makes the clock and puts it out on sampleClkOutpTerm. In the place where the import
   form takes an active edge this one takes a pulse polarity; both are int32, so a mix-up compiles. */
int32 __CFUNC DAQmxCfgBurstHandshakingTimingExportClock (TaskHandle taskHandle, int32 sampleMode, uInt64 sampsPerChan, float64 sampleClkRate, const char sampleClkOutpTerm[], int32 sampleClkPulsePolarity, int32 pauseWhen, int32 readyEventActiveLevel);
int32 __CFUNC DAQmxGetSampTimingType (TaskHandle taskHandle, int32 *data);
/* Chooses the kind of timing without touching rate or source. Changing from a clocked type to on
   demand turns a buffered task into a software-timed one. */
int32 __CFUNC DAQmxSetSampTimingType (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetSampTimingType (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetSampClkRate (TaskHandle taskHandle, float64 *data);
/* Asks for a rate; DAQmxGetSampClkRate then tells the rate in use after rounding to what the clock
   can divide down to. */
int32 __CFUNC DAQmxSetSampClkRate (TaskHandle taskHandle, float64 data);
/* Depends on the task as it stands: adding channels on a multiplexed device lowers it. */
int32 __CFUNC DAQmxGetSampClkMaxRate (TaskHandle taskHandle, float64 *data);

int32 __CFUNC DAQmxGetAIConvRate (TaskHandle taskHandle, float64 *data);
/* A faster convert clock brings the channels of a scan closer together in time but leaves the
   input less time to settle, which shows as crosstalk between neighbouring channels. */
int32 __CFUNC DAQmxSetAIConvRate (TaskHandle taskHandle, float64 data);
int32 __CFUNC DAQmxResetAIConvRate (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetAIConvMaxRate (TaskHandle taskHandle, float64 *data);
/* With an external convert clock the device converts on that signal's edges and no longer paces
   the channels itself. */
int32 __CFUNC DAQmxSetAIConvSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetAIConvSrc (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetAIConvRateEx (TaskHandle taskHandle, const char deviceNames[], float64 *data);
/* Sets the convert rate for the named devices, useful when a task mixes devices with different
   limits. */
int32 __CFUNC DAQmxSetAIConvRateEx (TaskHandle taskHandle, const char deviceNames[], float64 data);
int32 __CFUNC DAQmxResetAIConvRateEx (TaskHandle taskHandle, const char deviceNames[]);
int32 __CFUNC DAQmxGetAIConvMaxRateEx (TaskHandle taskHandle, const char deviceNames[], float64 *data);
int32 __CFUNC DAQmxSetAIConvSrcEx (TaskHandle taskHandle, const char deviceNames[], const char *data);
int32 __CFUNC DAQmxResetAIConvSrcEx (TaskHandle taskHandle, const char deviceNames[]);
int32 __CFUNC DAQmxGetAIConvActiveEdge (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxSetAIConvActiveEdge (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetAIConvActiveEdge (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetAIConvTimebaseDiv (TaskHandle taskHandle, uInt32 *data);
/* Sets the divisor directly, so the convert rate becomes the timebase rate divided by data. It is
   an alternative to DAQmxSetAIConvRate, not an addition. */
int32 __CFUNC DAQmxSetAIConvTimebaseDiv (TaskHandle taskHandle, uInt32 data);
int32 __CFUNC DAQmxResetAIConvTimebaseDiv (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetAIConvActiveEdgeEx (TaskHandle taskHandle, const char deviceNames[], int32 *data);
int32 __CFUNC DAQmxSetAIConvActiveEdgeEx (TaskHandle taskHandle, const char deviceNames[], int32 data);
int32 __CFUNC DAQmxResetAIConvActiveEdgeEx (TaskHandle taskHandle, const char deviceNames[]);
int32 __CFUNC DAQmxGetAIConvTimebaseDivEx (TaskHandle taskHandle, const char deviceNames[], uInt32 *data);
int32 __CFUNC DAQmxSetAIConvTimebaseDivEx (TaskHandle taskHandle, const char deviceNames[], uInt32 data);
int32 __CFUNC DAQmxResetAIConvTimebaseDivEx (TaskHandle taskHandle, const char deviceNames[]);

/* ---- Triggers ----------------------------------------------------------------------------- */

int32 __CFUNC DAQmxGetStartTrigType (TaskHandle taskHandle, int32 *data);
/* Takes a DAQmx_Val trigger type. The attributes of that type, such as source and edge, still have
   to be set. */
int32 __CFUNC DAQmxSetStartTrigType (TaskHandle taskHandle, int32 data);
/* Goes back to starting at once. It is useful for a task whose earlier configuration set a
   trigger. */
int32 __CFUNC DAQmxDisableStartTrig (TaskHandle taskHandle);
/* A task with a start trigger counts as started but takes no samples until the edge comes, so
   reads before that run into their timeout. */
int32 __CFUNC DAQmxCfgDigEdgeStartTrig (TaskHandle taskHandle, const char triggerSource[], int32 triggerEdge);
/* triggerLevel is in the units of the source channel and should lie inside its limits, or the
   signal can never be seen crossing it. */
int32 __CFUNC DAQmxCfgAnlgEdgeStartTrig (TaskHandle taskHandle, const char triggerSource[], int32 triggerSlope, float64 triggerLevel);
/* The top comes before the bottom. Both are float64, so swapped arguments compile and show up just
   at run time. */
int32 __CFUNC DAQmxCfgAnlgWindowStartTrig (TaskHandle taskHandle, const char triggerSource[], int32 triggerWhen, float64 windowTop, float64 windowBottom);
/* Reference triggers: finite AI tasks only; the acquisition keeps pretriggerSamples before the
 * trigger and ends with the rest of its samples after it. */
int32 __CFUNC DAQmxCfgAnlgEdgeRefTrig (TaskHandle taskHandle, const char triggerSource[], int32 triggerSlope, float64 triggerLevel, uInt32 pretriggerSamples);
/* The reference forms add pretriggerSamples to the arguments of the start forms; the number has to
   be smaller than the samples per channel of the task. */
int32 __CFUNC DAQmxCfgAnlgWindowRefTrig (TaskHandle taskHandle, const char triggerSource[], int32 triggerWhen, float64 windowTop, float64 windowBottom, uInt32 pretriggerSamples);
int32 __CFUNC DAQmxCfgDigEdgeRefTrig (TaskHandle taskHandle, const char triggerSource[], int32 triggerEdge, uInt32 pretriggerSamples);
/* Leaves a start trigger in place; the two triggers are independent and may be used together. */
int32 __CFUNC DAQmxDisableRefTrig (TaskHandle taskHandle);
/* triggerSource names the lines and triggerPattern the states to look for, so the two must agree
   in order and length. */
int32 __CFUNC DAQmxCfgDigPatternStartTrig (TaskHandle taskHandle, const char triggerSource[], const char triggerPattern[], int32 triggerWhen);
int32 __CFUNC DAQmxCfgDigPatternRefTrig (TaskHandle taskHandle, const char triggerSource[], const char triggerPattern[], int32 triggerWhen, uInt32 pretriggerSamples);
/* Changes the source alone and keeps the edge. It takes effect when the trigger type is the
   digital edge. */
int32 __CFUNC DAQmxSetDigEdgeStartTrigSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxSetDigEdgeStartTrigEdge (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxSetAnlgEdgeStartTrigSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxSetAnlgEdgeStartTrigSlope (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxSetAnlgEdgeStartTrigLvl (TaskHandle taskHandle, float64 data);
/* Just settable as an attribute: DAQmxCfgAnlgEdgeStartTrig has no parameter for it, so set it
   after that call. */
int32 __CFUNC DAQmxSetAnlgEdgeStartTrigHyst (TaskHandle taskHandle, float64 data);
int32 __CFUNC DAQmxSetAnlgWinStartTrigSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxSetAnlgWinStartTrigWhen (TaskHandle taskHandle, int32 data);
/* Setting top and bottom one by one can pass through a state where top lies below bottom; choose
   the order so that the band stays valid. */
int32 __CFUNC DAQmxSetAnlgWinStartTrigTop (TaskHandle taskHandle, float64 data);
int32 __CFUNC DAQmxSetAnlgWinStartTrigBtm (TaskHandle taskHandle, float64 data);

/* ---- Exported signals --------------------------------------------------------------------- */

int32 __CFUNC DAQmxSetExportedStartTrigOutputTerm (TaskHandle taskHandle, const char *data);
/* Ends the export, which frees the terminal for another signal. */
int32 __CFUNC DAQmxResetExportedStartTrigOutputTerm (TaskHandle taskHandle);
/* data names one terminal or several. The clock then drives those terminals while the task is
   active. */
int32 __CFUNC DAQmxSetExportedSampClkOutputTerm (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetExportedSampClkOutputTerm (TaskHandle taskHandle);
int32 __CFUNC DAQmxSetExportedAIConvClkOutputTerm (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetExportedAIConvClkOutputTerm (TaskHandle taskHandle);
/* signalID: DAQmx_Val_StartTrigger, DAQmx_Val_SampleClock or DAQmx_Val_AIConvertClock. */
int32 __CFUNC DAQmxExportSignal (TaskHandle taskHandle, int32 signalID, const char outputTerminal[]);

/* ---- Routes between terminals ------------------------------------------------------------- */

/* signalModifiers: DAQmx_Val_DoNotInvertPolarity (the simulated devices invert no route). */
int32 __CFUNC DAQmxConnectTerms (const char sourceTerminal[], const char destinationTerminal[], int32 signalModifiers);
/* Must name the same two terminals as the connecting call. A route made by DAQmxConnectTerms
   belongs to no task, so clearing tasks does not remove it. */
int32 __CFUNC DAQmxDisconnectTerms (const char sourceTerminal[], const char destinationTerminal[]);

/* ---- Buffers and streams ------------------------------------------------------------------ */

int32 __CFUNC DAQmxGetReadAvailSampPerChan (TaskHandle taskHandle, uInt32 *data);
/* Sets the size by hand instead of letting the first write decide it. It should be called before
   writing, as a change can drop what the buffer holds. */
int32 __CFUNC DAQmxSetBufOutputBufSize (TaskHandle taskHandle, uInt32 data);
int32 __CFUNC DAQmxResetBufOutputBufSize (TaskHandle taskHandle);
/* Turn regeneration off when new data is streamed continuously; leave it on when one period of a
   waveform is to repeat by itself. */
int32 __CFUNC DAQmxSetWriteRegenMode (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxGetWriteSpaceAvail (TaskHandle taskHandle, uInt32 *data);
/* Counts samples put out and not samples written. The difference between the two is what still
   waits in the buffer. */
int32 __CFUNC DAQmxGetWriteTotalSampPerChanGenerated (TaskHandle taskHandle, uInt64 *data);

/* ---- Scales, raw data and logging ----------------------------------------------------------
 * A custom scale turns a channel's pre-scaled values into what reads answer (units
 * DAQmx_Val_FromCustomScale and the scale's name); minimum and maximum are then scaled values.
 * Creating a scale under a name in use replaces it. Raw and binary data are the converter's
 * codes: volts = sum of DAQmx_AI_DevScalingCoeff[i] * code^i, the same volts the double reads
 * give. Logging writes TDMS files: the raw codes with the scales that give the read values. */

#define DAQmx_Val_Linear 10447
/* Maps one range onto another in a straight line. Pre-scaled 0 to 10 and scaled 0 to 100 turn 5
   into 50. */
#define DAQmx_Val_MapRanges 10448
/* Coefficients run from the constant upwards: 1, 2, 3 stands for 1 + 2x + 3x^2, which is 17 at x =
   2. */
#define DAQmx_Val_Polynomial 10449
/* Pairs of values with straight lines between them: the points 0, 10 and 1, 30 turn 0.5 into 20. */
#define DAQmx_Val_Table 10450
#define DAQmx_Val_Amps 10342
/* Logging modes and file operations */
#define DAQmx_Val_Off 10231
/* Samples go to the file alone, and DAQmxErrorReadNotSupportedForLoggingMode is the answer meant
   for reads in this mode. */
#define DAQmx_Val_Log 15844
/* Samples go to the file and are still available to reads. The data reaches the file as the
   program reads it, so the reader must keep up. */
#define DAQmx_Val_LogAndRead 15842
/* Needs an existing file and adds to it, while DAQmx_Val_OpenOrCreate also accepts that there is
   none yet. */
#define DAQmx_Val_Open 10437
#define DAQmx_Val_OpenOrCreate 15846
/* Discards the contents of an existing file of that name, which makes it unsuitable for names that
   are used twice by accident. */
#define DAQmx_Val_CreateOrReplace 15847
/* Creates a new file and refuses when one exists, so earlier recordings cannot be lost. */
#define DAQmx_Val_Create 15848

#define DAQmx_Scale_Descr 0x1226
/* Free text that labels the result, such as kPa. It is not interpreted, unlike
   DAQmx_Scale_PreScaledUnits, which is a DAQmx_Val code. */
#define DAQmx_Scale_ScaledUnits 0x191B
#define DAQmx_Scale_PreScaledUnits 0x18F7
/* Tells which group of the attributes below applies; asking for one of another group answers
   DAQmxErrorPropertyNotSupportedForScaleType. */
#define DAQmx_Scale_Type 0x1929
/* The scaled value is slope times x plus intercept: slope 2 and intercept 1 turn 3 into 7. */
#define DAQmx_Scale_Lin_Slope 0x1227
#define DAQmx_Scale_Lin_YIntercept 0x1228
#define DAQmx_Scale_Map_ScaledMax 0x1229
#define DAQmx_Scale_Map_ScaledMin 0x1230
#define DAQmx_Scale_Map_PreScaledMax 0x1231
#define DAQmx_Scale_Map_PreScaledMin 0x1232
/* Forward turns pre-scaled values into scaled ones and is used by inputs. The reverse polynomial
   goes back, which outputs need and also the conversion of the channel's limits. */
#define DAQmx_Scale_Poly_ForwardCoeff 0x1234
#define DAQmx_Scale_Poly_ReverseCoeff 0x1235
/* Belongs to DAQmx_Scale_Table_PreScaledVals by index, so both arrays have the same length and the
   same order. */
#define DAQmx_Scale_Table_ScaledVals 0x1236
#define DAQmx_Scale_Table_PreScaledVals 0x1237
/* An array with the constant first. It lets a program store compact raw codes and compute volts
   later. */
#define DAQmx_AI_DevScalingCoeff 0x1930
#define DAQmx_AI_RawSampJustification 0x0050
#define DAQmx_AO_DevScalingCoeff 0x1931
#define DAQmx_Logging_FilePath 0x2EC4
/* Takes DAQmx_Val_Off, DAQmx_Val_Log or DAQmx_Val_LogAndRead. */
#define DAQmx_Logging_Mode 0x2EC5
#define DAQmx_Logging_TDMS_GroupName 0x2EC6
#define DAQmx_Logging_TDMS_Operation 0x2EC7
/* Suspends writing to the file while the acquisition goes on, so the file can have gaps that the
   data alone does not show. */
#define DAQmx_Logging_Pause 0x2FE3
/* Starts a new file after this many samples per channel, which keeps single files small during
   long runs. */
#define DAQmx_Logging_SampsPerFile 0x2FE4
#define DAQmx_Logging_FileWriteSize 0x2FC3
/* Reserves space on the disk beforehand, given in samples per channel, so that a full disk shows
   up early and not in the middle of a run. */
#define DAQmx_Logging_FilePreallocationSize 0x2FC6
#define DAQmx_Val_RightJustified 10279

/* A slope of 0 maps all inputs to one value and cannot be turned round. */
#define DAQmxErrorZeroSlopeLinearScale (-200409)
#define DAQmxErrorNoForwardPolyScaleCoeffs (-200405)
#define DAQmxErrorNoReversePolyScaleCoeffs (-200406)
#define DAQmxErrorNoPolyScaleCoeffs (-200404)
/* Fitting a polynomial needs more points than its order: order 3 has four coefficients and so
   needs at least four points. */
#define DAQmxErrorReversePolyOrderLessThanNumPtsToCompute (-200403)
#define DAQmxErrorReversePolyOrderNotPositive (-200402)
#define DAQmxErrorTableScaleNumPreScaledAndScaledValsNotEqual (-200350)
/* A table needs two points to have a line between them. */
#define DAQmxErrorFewerThan2PreScaledVals (-200434)
#define DAQmxErrorFewerThan2ScaledValues (-200433)
/* Two entries with the same pre-scaled value would give two answers for one input. */
#define DAQmxErrorRepeatedNumberInPreScaledValues (-200598)
#define DAQmxErrorRepeatedNumberInScaledValues (-200599)
/* Equal ends would make the range zero wide, and the mapping would divide by zero. */
#define DAQmxErrorPreScaledMinEqualMax (-200602)
#define DAQmxErrorScaledMinEqualMax (-200603)
#define DAQmxErrorPropertyNotSupportedForScaleType (-200601)
#define DAQmxErrorCustomScaleDoesNotExist (-200378)
/* A scale name was given while the units parameter does not say DAQmx_Val_FromCustomScale. */
#define DAQmxErrorUnitsNotFromCustomScale (-200447)
#define DAQmxErrorTDMSNotFound (-201310)
#define DAQmxErrorGenericFileIO (-201309)
#define DAQmxErrorDiskFull (-201305)
#define DAQmxErrorFilePathInvalid (-201304)
#define DAQmxErrorFileVersionMismatch (-201303)
#define DAQmxErrorFileWriteProtected (-201302)
#define DAQmxErrorReadNotSupportedForLoggingMode (-201301)
/* Logging records acquired samples, so it has no meaning for output tasks. */
#define DAQmxErrorLoggingNotSupportOnOutputTasks (-201332)
#define DAQmxErrorLoggingSampsPerFileNotDivisible (-201402)

/* Scales are found by name and not by handle, so the name given here is what the create calls
   expect in customScaleName. */
int32 __CFUNC DAQmxCreateLinScale (const char name[], float64 slope, float64 yIntercept, int32 preScaledUnits, const char scaledUnits[]);
/* The order is pre-scaled minimum and maximum, then scaled minimum and maximum. Four neighbouring
   float64 parameters are easily swapped without a word from the compiler. */
int32 __CFUNC DAQmxCreateMapScale (const char name[], float64 prescaledMin, float64 prescaledMax, float64 scaledMin, float64 scaledMax, int32 preScaledUnits, const char scaledUnits[]);
/* Both coefficient arrays carry a count of their own, as the two polynomials may differ in order. */
int32 __CFUNC DAQmxCreatePolynomialScale (const char name[], const float64 forwardCoeffs[], uInt32 numForwardCoeffsIn, const float64 reverseCoeffs[], uInt32 numReverseCoeffsIn, int32 preScaledUnits, const char scaledUnits[]);
/* The two counts are separate parameters but have to be equal, or
   DAQmxErrorTableScaleNumPreScaledAndScaledValsNotEqual is the result. */
int32 __CFUNC DAQmxCreateTableScale (const char name[], const float64 prescaledVals[], uInt32 numPrescaledValsIn, const float64 scaledVals[], uInt32 numScaledValsIn, int32 preScaledUnits, const char scaledUnits[]);
/* Computes a reverse polynomial from a forward one by fitting points between minValX and maxValX,
   so the result is good just inside that range. An order of n fills n + 1 coefficients:
   reverseCoeffs needs 4 elements for order 3. */
int32 __CFUNC DAQmxCalculateReversePolyCoeff (const float64 forwardCoeffs[], uInt32 numForwardCoeffsIn, float64 minValX, float64 maxValX, int32 numPointsToCompute, int32 reverseCoeffsOrder, float64 reverseCoeffs[]);
/* Arrays: a NULL value or size 0 answers the number of elements. */
int32 __CFUNC DAQmxGetScaleAttribute (const char scaleName[], int32 attribute, void *value, ...);
/* Changes a scale in place. A float64 value must be passed as such, since the variadic argument is
   not converted. */
int32 __CFUNC DAQmxSetScaleAttribute (const char scaleName[], int32 attribute, ...);

/* arraySizeInSamps counts elements over all channels: 4 channels with 1000 samples each need 4000.
   sampsPerChanRead answers per channel, so it would be 1000 here. */
int32 __CFUNC DAQmxReadBinaryI16 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, int16 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* For devices whose codes are unsigned. Reading signed codes through it turns small negative
   values into large positive ones: -1 arrives as 65535. */
int32 __CFUNC DAQmxReadBinaryU16 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, uInt16 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* For converters with more than 16 bits, whose codes do not fit the I16 form. */
int32 __CFUNC DAQmxReadBinaryI32 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, int32 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
int32 __CFUNC DAQmxReadBinaryU32 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* The codes are sent to the converter without scaling, so the values depend on the device's range
   and resolution; the same code gives another voltage on another range. */
int32 __CFUNC DAQmxWriteBinaryI16 (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const int16 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);
int32 __CFUNC DAQmxWriteBinaryU16 (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const uInt16 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);
/* autoStart set to false lets a program fill the buffer first and start the task later, which
   buffered outputs need. */
int32 __CFUNC DAQmxWriteBinaryI32 (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const int32 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);
int32 __CFUNC DAQmxWriteBinaryU32 (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const uInt32 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);
/* Codes by scan, of the width DAQmxWriteBinary takes for the channels' resolution. */
int32 __CFUNC DAQmxWriteRaw (TaskHandle taskHandle, int32 numSamps, bool32 autoStart, float64 timeout, const void *writeArray, int32 *sampsPerChanWritten, bool32 *reserved);

/* Combines path, mode, group and operation in one call. It has to come before the start, and the
   path is opened when the task runs. */
int32 __CFUNC DAQmxConfigureLogging (TaskHandle taskHandle, const char filePath[], int32 loggingMode, const char groupName[], int32 operation);
/* Switches to another file while the task keeps running, so no samples are lost between the two
   files. */
int32 __CFUNC DAQmxStartNewFile (TaskHandle taskHandle, const char filePath[]);

/* ---- Measurements other than volts ---------------------------------------------------------
 * The signal of such a channel in the system description is the quantity itself (degrees,
 * amperes, ohms, strain, V/V); the driver turns it into the volts the device measures, rounds
 * those to the device's codes and turns them back, so a read answers the quantity within the
 * device's resolution. The create calls check each choice and name the refused one. */

/* Measurement types (DAQmx_AI_MeasType) */
#define DAQmx_Val_Current 10134
/* Resistance, thermistor and RTD channels need a current or voltage through the sensor, which is
   why their create calls ask for an excitation source and value. */
#define DAQmx_Val_Resistance 10278
#define DAQmx_Val_Temp_TC 10303
#define DAQmx_Val_Temp_Thrmstr 10302
#define DAQmx_Val_Temp_RTD 10301
#define DAQmx_Val_Temp_BuiltInSensor 10311
/* The effective value of an alternating voltage: a sine with 10 V peak reads about 7.07 V. */
#define DAQmx_Val_Voltage_ACRMS 10350
#define DAQmx_Val_Current_ACRMS 10351
#define DAQmx_Val_Strain_Gage 10300
/* Measures the ratio of bridge output to excitation, so that changes of the supply voltage cancel
   out. */
#define DAQmx_Val_Bridge 15908
#define DAQmx_Val_Voltage_CustomWithExcitation 10323
/* Units */
#define DAQmx_Val_DegC 10143
#define DAQmx_Val_DegF 10144
/* Kelvins are Celsius degrees plus 273.15, so 25 degrees Celsius are 298.15 K. */
#define DAQmx_Val_Kelvins 10325
#define DAQmx_Val_DegR 10145
#define DAQmx_Val_Ohms 10384
/* Strain is a ratio without dimension; 0.001 means that the material is 0.1 percent longer. */
#define DAQmx_Val_Strain 10299
#define DAQmx_Val_VoltsPerVolt 15896
/* A thousandth of the unit above: 2 mV/V is 0.002 V/V. A mix-up scales the result by 1000. */
#define DAQmx_Val_mVoltsPerVolt 15897
/* Thermocouple types and cold-junction sources */
#define DAQmx_Val_J_Type_TC 10072
/* The type has to match the wires used; another type gives a plausible but wrong temperature,
   without an error. */
#define DAQmx_Val_K_Type_TC 10073
#define DAQmx_Val_N_Type_TC 10077
#define DAQmx_Val_R_Type_TC 10082
#define DAQmx_Val_S_Type_TC 10085
#define DAQmx_Val_T_Type_TC 10086
#define DAQmx_Val_B_Type_TC 10047
#define DAQmx_Val_E_Type_TC 10055
/* Uses the sensor built into the terminal block. The number equals DAQmx_Val_Internal, and the
   parameter decides which of the two is meant. */
#define DAQmx_Val_BuiltIn 10200
/* Takes the cold-junction temperature from cjcVal, so the result is wrong by about as much as the
   real junction differs from it. */
#define DAQmx_Val_ConstVal 10116
/* Takes the cold-junction temperature from the channel named in cjcChannel. */
#define DAQmx_Val_Chan 10113
/* RTD types */
#define DAQmx_Val_Pt3750 12481
/* The number is the temperature coefficient: 3851 stands for 0.003851 per degree Celsius, so a 100
   ohm element gains 38.51 ohms from 0 to 100 degrees. */
#define DAQmx_Val_Pt3851 10071
#define DAQmx_Val_Pt3911 12482
#define DAQmx_Val_Pt3916 10069
#define DAQmx_Val_Pt3920 10053
#define DAQmx_Val_Pt3928 12483
/* The curve is then described by the attributes DAQmx_AI_RTD_A, _B and _C instead of a named
   standard. */
#define DAQmx_Val_Custom 10137
/* Resistance configurations, excitation and shunt locations */
#define DAQmx_Val_2Wire 2
/* The value is the number of wires. Two wires add the resistance of the leads to the reading; four
   wires measure the voltage separately and avoid that. */
#define DAQmx_Val_3Wire 3
#define DAQmx_Val_4Wire 4
#define DAQmx_Val_Internal 10200
/* The shunt or excitation is supplied outside the device, so the value passed along must describe
   what is really connected. */
#define DAQmx_Val_External 10167
/* Bridges and strain gages */
#define DAQmx_Val_FullBridge 10182
/* Bridge configurations for the bridge channels. Strain channels use the numbered variants below,
   which also say where the gages sit. */
#define DAQmx_Val_HalfBridge 10187
#define DAQmx_Val_QuarterBridge 10270
/* No bridge at all, for sensors that need excitation but are not bridges. */
#define DAQmx_Val_NoBridge 10228
/* From here the strain configurations, which differ in how many gages are active and whether they
   see bending or axial strain. The formula that turns volts into strain depends on the choice. */
#define DAQmx_Val_FullBridgeI 10183
#define DAQmx_Val_FullBridgeII 10184
#define DAQmx_Val_FullBridgeIII 10185
#define DAQmx_Val_HalfBridgeI 10188
#define DAQmx_Val_HalfBridgeII 10189
#define DAQmx_Val_QuarterBridgeI 10271
#define DAQmx_Val_QuarterBridgeII 10272

#define DAQmx_AI_Temp_Units 0x1033
#define DAQmx_AI_Thrmcpl_Type 0x1050
#define DAQmx_AI_Thrmcpl_CJCSrc 0x1035
/* The constant cold-junction temperature, used when the source is DAQmx_Val_ConstVal. */
#define DAQmx_AI_Thrmcpl_CJCVal 0x1036
#define DAQmx_AI_RTD_Type 0x1032
/* The resistance at 0 degrees Celsius: 100 for a Pt100, 1000 for a Pt1000. */
#define DAQmx_AI_RTD_R0 0x1030
/* A, B and C are the Callendar-Van Dusen coefficients. Above 0 degrees the resistance is R0 times
   (1 + A T + B T^2); with A 0.0039083 and B -0.0000005775 a Pt100 has about 138.5 ohms at 100
   degrees. */
#define DAQmx_AI_RTD_A 0x1010
#define DAQmx_AI_RTD_B 0x1011
#define DAQmx_AI_RTD_C 0x1013
/* The Steinhart-Hart coefficients, with 1/T = A + B ln R + C (ln R)^3 and T in kelvins. Note that
   the IDs of B and C are not in alphabetical order. */
#define DAQmx_AI_Thrmstr_A 0x18C9
#define DAQmx_AI_Thrmstr_B 0x18CB
#define DAQmx_AI_Thrmstr_C 0x18CA
/* The reference resistor in series with the thermistor, needed when it is excited with a voltage. */
#define DAQmx_AI_Thrmstr_R1 0x1061
#define DAQmx_AI_Current_Units 0x0701
#define DAQmx_AI_CurrentShunt_Loc 0x17F2
/* The current is the voltage over the shunt divided by this resistance: 4.98 V over 249 ohms are
   20 mA. */
#define DAQmx_AI_CurrentShunt_Resistance 0x17F3
#define DAQmx_AI_Resistance_Units 0x0955
#define DAQmx_AI_Resistance_Cfg 0x1881
#define DAQmx_AI_Excit_Src 0x17F4
#define DAQmx_AI_Excit_Val 0x17F5
/* Divides the reading by the excitation, so the channel answers a ratio and not volts. */
#define DAQmx_AI_Excit_UseForScaling 0x17FC
/* Says whether DAQmx_AI_Excit_Val is in volts or in amperes. */
#define DAQmx_AI_Excit_VoltageOrCurrent 0x17F6
#define DAQmx_AI_Bridge_Cfg 0x0087
#define DAQmx_AI_Bridge_NomResistance 0x17EC
/* The bridge's output without load. It is subtracted from later readings, which removes the offset
   of an unbalanced bridge. */
#define DAQmx_AI_Bridge_InitialVoltage 0x17ED
#define DAQmx_AI_Bridge_Units 0x2F92
/* Long leads lower the sensitivity of a bridge; with their resistance known, the reading can be
   corrected. */
#define DAQmx_AI_Lead_Wire_Resistance 0x17EE
#define DAQmx_AI_Strain_Units 0x0981
#define DAQmx_AI_StrainGage_Cfg 0x0982
/* Relative change of resistance per strain. With a factor of 2, a strain of 0.001 changes 350 ohms
   by 0.7 ohms. */
#define DAQmx_AI_StrainGage_GageFactor 0x0994
/* Needed for the configurations in which a gage lies across the main strain; about 0.3 for steel. */
#define DAQmx_AI_StrainGage_PoissonRatio 0x0998

/* The physical channel cannot measure the wanted quantity. DAQmx_PhysicalChan_AI_MeasTypes lists
   what it can. */
#define DAQmxErrorPhysChanMeasType (-200431)

/* cjcSource decides which of the last two parameters counts: cjcVal for a constant and cjcChannel
   for a channel. minVal and maxVal are temperatures in the given units and not volts. */
int32 __CFUNC DAQmxCreateAIThrmcplChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 thermocoupleType, int32 cjcSource, float64 cjcVal, const char cjcChannel[]);
/* r0 and the type describe the sensor, the current in amperes the excitation. 1 mA is 0.001 here;
   too much current heats the sensor and raises the reading. */
int32 __CFUNC DAQmxCreateAIRTDChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 rtdType, int32 resistanceConfig, int32 currentExcitSource, float64 currentExcitVal, float64 r0);
/* Excited with a current, so the resistance follows from the measured voltage alone and no
   reference resistor is needed. */
int32 __CFUNC DAQmxCreateAIThrmstrChanIex (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 resistanceConfig, int32 currentExcitSource, float64 currentExcitVal, float64 a, float64 b, float64 c);
/* Excited with a voltage through the series resistor r1, which the driver needs to work out the
   thermistor's resistance from the divider. */
int32 __CFUNC DAQmxCreateAIThrmstrChanVex (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 resistanceConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 a, float64 b, float64 c, float64 r1);
/* extShuntResistorVal matters when shuntResistorLoc is external. Limits are in amperes, so 4 to 20
   mA are 0.004 and 0.020. */
int32 __CFUNC DAQmxCreateAICurrentChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, int32 shuntResistorLoc, float64 extShuntResistorVal, const char customScaleName[]);
/* Limits are in ohms, and together with the excitation current they decide the voltage range: 1000
   ohms at 1 mA give 1 V. */
int32 __CFUNC DAQmxCreateAIResistanceChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 resistanceConfig, int32 currentExcitSource, float64 currentExcitVal, const char customScaleName[]);
/* The limits are in the units of the ratio. nominalBridgeResistance is the resistance of an arm
   without load, such as 350. */
int32 __CFUNC DAQmxCreateAIBridgeChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, const char customScaleName[]);
/* initialBridgeVoltage comes from a reading without load. strainConfig takes the numbered bridge
   variants, not the plain ones that DAQmxCreateAIBridgeChan expects. */
int32 __CFUNC DAQmxCreateAIStrainGageChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 strainConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 gageFactor, float64 initialBridgeVoltage, float64 nominalGageResistance, float64 poissonRatio, float64 leadWireResistance, const char customScaleName[]);
/* For sensors that need a supply but answer in volts. useExcitForScaling turns the result into
   volts per volt of excitation. */
int32 __CFUNC DAQmxCreateAIVoltageChanWithExcit (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, bool32 useExcitForScaling, const char customScaleName[]);

/* The device's own temperature sensor ("Dev1/_boardTempSensor_vs_aignd", X Series), at the room
 * temperature the simulation assumes, 25 C, read in DAQmx_Val_DegC only. */
int32 __CFUNC DAQmxCreateAITempBuiltInSensorChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 units);
/* Takes the same arguments as DAQmxCreateAIVoltageChan; just the quantity read differs. The limits
   apply to the effective value. */
int32 __CFUNC DAQmxCreateAIVoltageRMSChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, const char customScaleName[]);
/* Combines the effective value with a shunt, so the shunt rules of DAQmxCreateAICurrentChan apply
   here too. */
int32 __CFUNC DAQmxCreateAICurrentRMSChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, int32 shuntResistorLoc, float64 extShuntResistorVal, const char customScaleName[]);

/* Force, pressure and torque bridges: the bridge's electrical value (V/V or mV/V) becomes the
 * physical quantity through two points, a forward and reverse polynomial pair, or a table of
 * rising electrical values. A scaling that does not invert over the channel's limits is
 * refused with the attribute it concerns. */
#define DAQmx_Val_Force_Bridge 15899
/* Three measurement types share the same scaling attributes; just the physical units differ
   between force, pressure and torque. */
#define DAQmx_Val_Pressure_Bridge 15902
#define DAQmx_Val_Torque_Bridge 15905
#define DAQmx_Val_Newtons 15875
#define DAQmx_Val_Pounds 15876
#define DAQmx_Val_KilogramForce 15877
/* Physical units come from here on: those of force above, then pressure, then torque. A unit of
   another quantity does not fit the channel. */
#define DAQmx_Val_Pascals 10081
#define DAQmx_Val_PoundsPerSquareInch 15879
#define DAQmx_Val_Bar 15880
#define DAQmx_Val_NewtonMeters 15881
#define DAQmx_Val_InchOunces 15882
#define DAQmx_Val_InchPounds 15883
#define DAQmx_Val_FootPounds 15884
/* Names the scaling in DAQmx_AI_Bridge_ScaleType; the polynomial and table kinds reuse the values
   of the custom scales. */
#define DAQmx_Val_TwoPointLinear 15898
#define DAQmx_AI_Force_Units 0x2F75
#define DAQmx_AI_Pressure_Units 0x2F76
#define DAQmx_AI_Torque_Units 0x2F77
/* The units of the electrical values in the scaling, which need not be the units the channel
   answers in. */
#define DAQmx_AI_Bridge_ElectricalUnits 0x2F87
#define DAQmx_AI_Bridge_PhysicalUnits 0x2F88
#define DAQmx_AI_Bridge_ScaleType 0x2F89
/* Four attributes describe two points. First and second belong together across the electrical and
   physical values, so changing one alone tilts the line. */
#define DAQmx_AI_Bridge_TwoPointLin_First_ElectricalVal 0x2F8A
#define DAQmx_AI_Bridge_TwoPointLin_First_PhysicalVal 0x2F8B
#define DAQmx_AI_Bridge_TwoPointLin_Second_ElectricalVal 0x2F8C
#define DAQmx_AI_Bridge_TwoPointLin_Second_PhysicalVal 0x2F8D
/* Entries pair with DAQmx_AI_Bridge_Table_PhysicalVals by index. */
#define DAQmx_AI_Bridge_Table_ElectricalVals 0x2F8E
#define DAQmx_AI_Bridge_Table_PhysicalVals 0x2F8F
#define DAQmx_AI_Bridge_Poly_ForwardCoeff 0x2F90
#define DAQmx_AI_Bridge_Poly_ReverseCoeff 0x2F91

/* The values are grouped by quantity and not by point: both electrical values, then both physical
   ones. A 2 mV/V cell for 500 N passes 0, 2 and then 0, 500, and 1 mV/V reads as 250 N. */
int32 __CFUNC DAQmxCreateAIForceBridgeTwoPointLinChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, float64 firstElectricalVal, float64 secondElectricalVal, int32 electricalUnits, float64 firstPhysicalVal, float64 secondPhysicalVal, int32 physicalUnits, const char customScaleName[]);
/* The forward polynomial goes from electrical to physical values, the reverse one back, and each
   has its own count. */
int32 __CFUNC DAQmxCreateAIForceBridgePolynomialChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, const float64 forwardCoeffs[], uInt32 numForwardCoeffs, const float64 reverseCoeffs[], uInt32 numReverseCoeffs, int32 electricalUnits, int32 physicalUnits, const char customScaleName[]);
/* Here the units follow directly after each array and its count, a different order from the
   two-point form. */
int32 __CFUNC DAQmxCreateAIForceBridgeTableChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, const float64 electricalVals[], uInt32 numElectricalVals, int32 electricalUnits, const float64 physicalVals[], uInt32 numPhysicalVals, int32 physicalUnits, const char customScaleName[]);
/* Takes the parameters of the force version in the same order; units and physicalUnits must be
   units of pressure. */
int32 __CFUNC DAQmxCreateAIPressureBridgeTwoPointLinChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, float64 firstElectricalVal, float64 secondElectricalVal, int32 electricalUnits, float64 firstPhysicalVal, float64 secondPhysicalVal, int32 physicalUnits, const char customScaleName[]);
int32 __CFUNC DAQmxCreateAIPressureBridgePolynomialChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, const float64 forwardCoeffs[], uInt32 numForwardCoeffs, const float64 reverseCoeffs[], uInt32 numReverseCoeffs, int32 electricalUnits, int32 physicalUnits, const char customScaleName[]);
int32 __CFUNC DAQmxCreateAIPressureBridgeTableChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, const float64 electricalVals[], uInt32 numElectricalVals, int32 electricalUnits, const float64 physicalVals[], uInt32 numPhysicalVals, int32 physicalUnits, const char customScaleName[]);
/* For torque, with units such as DAQmx_Val_NewtonMeters. electricalUnits and physicalUnits
   describe the data sheet's points, units the values that reads answer. */
int32 __CFUNC DAQmxCreateAITorqueBridgeTwoPointLinChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, float64 firstElectricalVal, float64 secondElectricalVal, int32 electricalUnits, float64 firstPhysicalVal, float64 secondPhysicalVal, int32 physicalUnits, const char customScaleName[]);
int32 __CFUNC DAQmxCreateAITorqueBridgePolynomialChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, const float64 forwardCoeffs[], uInt32 numForwardCoeffs, const float64 reverseCoeffs[], uInt32 numReverseCoeffs, int32 electricalUnits, int32 physicalUnits, const char customScaleName[]);
int32 __CFUNC DAQmxCreateAITorqueBridgeTableChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 bridgeConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 nominalBridgeResistance, const float64 electricalVals[], uInt32 numElectricalVals, int32 electricalUnits, const float64 physicalVals[], uInt32 numPhysicalVals, int32 physicalUnits, const char customScaleName[]);


/* ---- TEDS ---------------------------------------------------------------------------------
 * A physical channel's transducer electronic data sheet: read from the sensor's memory (a
 * system description's "teds"), or from a virtual TEDS file, and kept per channel across
 * resets until cleared. The TEDS create calls take their sensor's settings from it. */
#define DAQmx_Val_FromTEDS 12516
/* EEPROM can be written again, while PROM can be written a single time. Choosing the wrong one
   cannot be undone on a real sensor. */
#define DAQmx_Val_WriteToEEPROM 12538
#define DAQmx_Val_WriteToPROM 12539
/* Leaves the basic data of the sensor as it is and writes just the rest. */
#define DAQmx_Val_DoNotWrite 12540
/* Manufacturer, model, serial number and version identify the sensor, so a program can check that
   the right one is plugged in. */
#define DAQmx_PhysicalChan_TEDS_MfgID 0x21DA
#define DAQmx_PhysicalChan_TEDS_ModelNum 0x21DB
#define DAQmx_PhysicalChan_TEDS_SerialNum 0x21DC
#define DAQmx_PhysicalChan_TEDS_VersionNum 0x21DD
#define DAQmx_PhysicalChan_TEDS_VersionLetter 0x21DE
/* The raw contents of the data sheet as an array of bytes, for programs that parse it themselves. */
#define DAQmx_PhysicalChan_TEDS_BitStream 0x21DF
/* An array, as a data sheet may be built from more than one template. */
#define DAQmx_PhysicalChan_TEDS_TemplateIDs 0x228F
#define DAQmx_AI_TEDS_Units 0x21E0
/* Tells whether the channel took its settings from a data sheet or from the arguments of a plain
   create call. */
#define DAQmx_AI_TEDS_IsTEDS 0x2983
#define DAQmxErrorTEDSSensorNotDetected (-200709)
/* The sensor's data sheet describes another kind of measurement than the create call asked for. */
#define DAQmxErrorTEDSIncompatibleSensorAndMeasType (-200756)
#define DAQmxErrorTEDSTemplateParametersNotSupported (-200754)
#define DAQmxErrorTEDSDoesNotContainPROM (-200822)
#define DAQmxErrorTEDSSensorDataError (-200826)
#define DAQmxErrorVirtualTEDSDataFileError (-200827)
#define DAQmxErrorVirtualTEDSFileNotFound (-200784)
#define DAQmxErrorInvalidTEDSPhysChanNotAI (-200969)

/* filePath NULL or "": the sensor's own memory. */
int32 __CFUNC DAQmxConfigureTEDS (const char physicalChannel[], const char filePath[]);
/* Forgets the data sheet of the channel, after which the TEDS create calls have nothing to take
   settings from. */
int32 __CFUNC DAQmxClearTEDS (const char physicalChannel[]);
/* bitStream holds packed bits, with arraySize in bytes. The last argument takes one of the three
   write options above. */
int32 __CFUNC DAQmxWriteToTEDSFromArray (const char physicalChannel[], const uInt8 bitStream[], uInt32 arraySize, int32 basicTEDSOptions);
int32 __CFUNC DAQmxWriteToTEDSFromFile (const char physicalChannel[], const char filePath[], int32 basicTEDSOptions);
/* Has the same parameters as the plain voltage channel; the scaling from volts to the sensor's
   quantity comes from the data sheet. */
int32 __CFUNC DAQmxCreateTEDSAIVoltageChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, const char customScaleName[]);
int32 __CFUNC DAQmxCreateTEDSAICurrentChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, int32 shuntResistorLoc, float64 extShuntResistorVal, const char customScaleName[]);
int32 __CFUNC DAQmxCreateTEDSAIResistanceChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 resistanceConfig, int32 currentExcitSource, float64 currentExcitVal, const char customScaleName[]);
/* The bridge configuration and resistance are missing here because the data sheet supplies them;
   excitation stays a parameter, as it depends on the device. */
int32 __CFUNC DAQmxCreateTEDSAIBridgeChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 voltageExcitSource, float64 voltageExcitVal, const char customScaleName[]);
int32 __CFUNC DAQmxCreateTEDSAIForceBridgeChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 voltageExcitSource, float64 voltageExcitVal, const char customScaleName[]);
int32 __CFUNC DAQmxCreateTEDSAIPressureBridgeChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 voltageExcitSource, float64 voltageExcitVal, const char customScaleName[]);
int32 __CFUNC DAQmxCreateTEDSAITorqueBridgeChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 voltageExcitSource, float64 voltageExcitVal, const char customScaleName[]);
int32 __CFUNC DAQmxCreateTEDSAIVoltageChanWithExcit (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, int32 voltageExcitSource, float64 voltageExcitVal, const char customScaleName[]);
/* The thermocouple type comes from the data sheet. The cold junction does not belong to the sensor
   and still has to be described. */
int32 __CFUNC DAQmxCreateTEDSAIThrmcplChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 cjcSource, float64 cjcVal, const char cjcChannel[]);
int32 __CFUNC DAQmxCreateTEDSAIThrmstrChanIex (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 resistanceConfig, int32 currentExcitSource, float64 currentExcitVal);
/* The coefficients come from the data sheet, but r1 is part of the wiring and must be given. */
int32 __CFUNC DAQmxCreateTEDSAIThrmstrChanVex (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 resistanceConfig, int32 voltageExcitSource, float64 voltageExcitVal, float64 r1);
/* RTDs and strain gages: the simulation does not read those templates' values and answers
 * DAQmxErrorTEDSTemplateParametersNotSupported. */
int32 __CFUNC DAQmxCreateTEDSAIRTDChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 resistanceConfig, int32 currentExcitSource, float64 currentExcitVal);
/* initialBridgeVoltage and leadWireResistance depend on the installation, which no data sheet
   knows. */
int32 __CFUNC DAQmxCreateTEDSAIStrainGageChan (TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 voltageExcitSource, float64 voltageExcitVal, float64 initialBridgeVoltage, float64 leadWireResistance, const char customScaleName[]);

/* ---- Saved tasks, global channels and scales ----------------------------------------------
 * Kept in the file DAQMXSIM_STORAGE names (the sections of the vendor's configuration exports;
 * every process naming it shares it), or without it in this process only. A save puts the
 * whole new file in place or nothing; a file that cannot be parsed answers
 * DAQmxErrorInvalidIniFileSyntax naming the file and line. Saved scales serve custom-scale
 * channels like made ones; only analog input and output channels are saved. */

#define DAQMXSIM_STORAGE_ENV "DAQMXSIM_STORAGE"
/* Flags, to be combined with a bitwise or: 1, 2 and 4 together make 7, which replaces an existing
   entry and allows both editing and deletion. */
#define DAQmx_Val_Save_Overwrite 1
#define DAQmx_Val_Save_AllowInteractiveEditing 2
#define DAQmx_Val_Save_AllowInteractiveDeletion 4
/* Persisted attributes describe what is saved, so they are asked for by name and need no loaded
   task. */
#define DAQmx_PersistedTask_Author 0x22CC
#define DAQmx_PersistedTask_AllowInteractiveEditing 0x22CD
#define DAQmx_PersistedTask_AllowInteractiveDeletion 0x22CE
#define DAQmx_PersistedChan_Author 0x22D0
#define DAQmx_PersistedChan_AllowInteractiveEditing 0x22D1
#define DAQmx_PersistedChan_AllowInteractiveDeletion 0x22D2
#define DAQmx_PersistedScale_Author 0x22D4
#define DAQmx_PersistedScale_AllowInteractiveEditing 0x22D5
#define DAQmx_PersistedScale_AllowInteractiveDeletion 0x22D6
#define DAQmxErrorInvalidIniFileSyntax (-201060)
/* The name is taken by another scale and the overwrite flag was not given. */
#define DAQmxErrorCustomScaleNameUsed (-200356)
#define DAQmxErrorTaskNotInDataNeighborhood (-200485)
#define DAQmxErrorInvalidGlobalChan (-200882)

/* Saves the task as it is configured now. Later changes to the task do not reach the saved copy
   until it is saved again. */
int32 __CFUNC DAQmxSaveTask (TaskHandle taskHandle, const char saveAs[], const char author[], uInt32 options);
/* channelName is a channel of the task and saveAs the name it gets outside of it, so the two may
   differ. */
int32 __CFUNC DAQmxSaveGlobalChan (TaskHandle taskHandle, const char channelName[], const char saveAs[], const char author[], uInt32 options);
int32 __CFUNC DAQmxSaveScale (const char scaleName[], const char saveAs[], const char author[], uInt32 options);
/* Removes the stored definition by its name; tasks are addressed by handle once they are loaded,
   so this is not the way to end one. */
int32 __CFUNC DAQmxDeleteSavedTask (const char taskName[]);
int32 __CFUNC DAQmxDeleteSavedGlobalChan (const char channelName[]);
int32 __CFUNC DAQmxDeleteSavedScale (const char scaleName[]);
/* Gives a new handle that the caller has to clear, just like one from DAQmxCreateTask. */
int32 __CFUNC DAQmxLoadTask (const char taskName[], TaskHandle *taskHandle);
/* channelNames may list several saved channels. They join the task as if they had been created in
   it, so the rule of one channel type per task applies. */
int32 __CFUNC DAQmxAddGlobalChansToTask (TaskHandle taskHandle, const char channelNames[]);
/* The author (a string: value, then its buffer size) or one of the two flags (a bool32). */
int32 __CFUNC DAQmxGetPersistedTaskAttribute (const char taskName[], int32 attribute, void *value, ...);
/* A variadic getter like those by ID: the author takes a buffer and its size, while the flags take
   a bool32 pointer alone. */
int32 __CFUNC DAQmxGetPersistedChanAttribute (const char channel[], int32 attribute, void *value, ...);
int32 __CFUNC DAQmxGetPersistedScaleAttribute (const char scaleName[], int32 attribute, void *value, ...);

/* ---- Power-up states ---------------------------------------------------------------------
 * The value and output type each AO channel takes at power-up, kept across device resets:
 * DAQmx_Val_Voltage's state within the device's DAC ranges, or high impedance (type 2; the
 * default, at 0 V). A list with one refused state keeps none of them. */
int32 __CFUNC DAQmxSetAnalogPowerUpStatesWithOutputType (const char channelNames[], const float64 stateArray[], const int32 channelTypeArray[], uInt32 arraySize);
/* arraySizePtr: the room in the arrays, then the channels filled. */
int32 __CFUNC DAQmxGetAnalogPowerUpStatesWithOutputType (const char channelNames[], float64 stateArray[], int32 channelTypeArray[], uInt32 *arraySizePtr);

/* The state each digital line takes at power-up (DAQmx_Val_High, _Low or _Tristate, the
 * default) and its pull resistor (DAQmx_Val_PullUp, or _PullDown, the default), kept across
 * device resets. After the first channel and its state come further pairs, ending with a NULL
 * channel; a channel may be a port or a range of lines. A list with one refused pair keeps none
 * of them. The gets take an int32* for each channel's state (a port answers its first line's). */
#define DAQmx_Val_PullUp 15950
/* A pull resistor decides the level of a line that nobody drives, so it matters together with the
   tristate power-up state. */
#define DAQmx_Val_PullDown 15951
/* The final NULL is needed because the callee cannot know how many pairs follow. In C++ a plain 0
   is not enough on 64-bit systems, where a pointer is wider than an int. */
int32 __CFUNC DAQmxSetDigitalPowerUpStates (const char deviceName[], const char channelNames[], int32 state, ...);
/* Takes pointers in the places where the set call takes values; passing a value there would be
   used as an address. */
int32 __CFUNC DAQmxGetDigitalPowerUpStates (const char deviceName[], const char channelName[], int32* state, ...);
/* state is DAQmx_Val_PullUp or DAQmx_Val_PullDown here, not a level. */
int32 __CFUNC DAQmxSetDigitalPullUpPullDownStates (const char deviceName[], const char channelName[], int32 state, ...);
int32 __CFUNC DAQmxGetDigitalPullUpPullDownStates (const char deviceName[], const char channelName[], int32* state, ...);

/* ---- Events -------------------------------------------------------------------------------
 * Registered while the task is not running; a NULL callback unregisters (also when nothing is
 * registered), waiting for a callback of the task that runs on another thread. */
int32 __CFUNC DAQmxRegisterEveryNSamplesEvent (TaskHandle task, int32 everyNsamplesEventType, uInt32 nSamples, uInt32 options, DAQmxEveryNSamplesEventCallbackPtr callbackFunction, void *callbackData);
/* Called once when the task ends by itself or through an error; stopping a task from the program
   is not such an end. */
int32 __CFUNC DAQmxRegisterDoneEvent (TaskHandle task, uInt32 options, DAQmxDoneEventCallbackPtr callbackFunction, void *callbackData);
/* A callback that takes longer than the signal's period falls behind, so it should do little and
   hand work to another thread. */
int32 __CFUNC DAQmxRegisterSignalEvent (TaskHandle task, int32 signalID, uInt32 options, DAQmxSignalEventCallbackPtr callbackFunction, void *callbackData);

/* ---- Reading and writing ------------------------------------------------------------------ */

int32 __CFUNC DAQmxReadAnalogF64 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* The waveform reads and writes of the vendor's clients: DAQmxReadAnalogF64's samples, with the
 * time of each channel's first sample and its interval (100 ns ticks since 0001-01-01 UTC), and
 * each channel's name and units handed to the callback as waveform attributes. */
typedef int32 (*DAQmxSetWfmAttrCallbackPtr)(uInt32 channelIndex, const char attributeName[], int32 attributeType, const void *value, uInt32 valueSizeInBytes, void *callbackData);
/* One flat array for all channels, ordered by fillMode. Times count in ticks of 100 ns, so the
   interval at 1000 samples per second is 10,000. timingArraySize is the room in t0Array and
   dtArray. */
int32 __CFUNC DAQmxInternalReadAnalogWaveformEx (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, int32 fillMode, int64 *t0Array, int64 *dtArray, uInt32 timingArraySize, DAQmxSetWfmAttrCallbackPtr setWfmAttrCallback, void *setWfmAttrCallbackData, float64 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* Each channel has an array of its own, so there is no fillMode. arraySizeInSampsPerChan is the
   room in each array, not the sum. */
int32 __CFUNC DAQmxInternalReadAnalogWaveformPerChan (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, int64 *t0Array, int64 *dtArray, uInt32 timingArraySize, DAQmxSetWfmAttrCallbackPtr setWfmAttrCallback, void *setWfmAttrCallbackData, float64 *readArrayPtrs[], uInt32 readArrayCount, uInt32 arraySizeInSampsPerChan, int32 *sampsPerChanRead, bool32 *reserved);
/* writeArrayCount must agree with the channels of the task, and the arrays follow the order in
   which the channels were created. */
int32 __CFUNC DAQmxInternalWriteAnalogWaveformPerChan (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, const float64 *writeArrayPtrs[], uInt32 writeArrayCount, int32 *sampsPerChanWritten, bool32 *reserved);
/* Digital waveforms: a byte a line, 0 or 1, in the waveform's column order (a whole port's
 * highest line first, lines given one by one lowest first), a sample of a channel as wide as the
 * widest channel; a read gives each channel's lines in bytesPerChanArray and that width in
 * numBytesPerSamp, with the channel's name and its lines' names (NI_LineNames, in column
 * order) as attributes; a write's bytesPerChanArray must give each channel's own lines. */
int32 __CFUNC DAQmxInternalReadDigitalWaveform (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, int32 fillMode, int64 *t0Array, int64 *dtArray, uInt32 timingArraySize, DAQmxSetWfmAttrCallbackPtr setWfmAttrCallback, void *setWfmAttrCallbackData, uInt8 readArray[], uInt32 arraySizeInBytes, int32 *sampsPerChanRead, int32 *numBytesPerSamp, uInt32 *bytesPerChanArray, uInt32 bytesPerChanArraySize, bool32 *reserved);
/* Has bytesPerChanArraySize next to the array because the channels may have different numbers of
   lines. */
int32 __CFUNC DAQmxInternalWriteDigitalWaveform (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const uInt8 writeArray[], const uInt32 bytesPerChanArray[], uInt32 bytesPerChanArraySize, int32 *sampsPerChanWritten, bool32 *reserved);
/* Reads one sample of one channel, the simplest way for a software-timed measurement; each call
   costs about as much as a larger read. */
int32 __CFUNC DAQmxReadAnalogScalarF64 (TaskHandle taskHandle, float64 timeout, float64 *value, bool32 *reserved);
/* Converter codes by scan, signed with 0 at the middle of the range; numBytesPerSamp says 2 or
 * 4. */
int32 __CFUNC DAQmxReadRaw (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, void *readArray, uInt32 arraySizeInBytes, int32 *sampsRead, int32 *numBytesPerSamp, bool32 *reserved);
int32 __CFUNC DAQmxReadDigitalU32 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* The 8- and 16-bit forms take the low lines of each channel. */
int32 __CFUNC DAQmxReadDigitalU16 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, uInt16 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
int32 __CFUNC DAQmxReadDigitalU8 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, uInt8 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* Takes as many samples as numSampsPerChan says for each channel, so writeArray has to hold that
   number times the channel count; no size is passed that could reveal a shorter array. */
int32 __CFUNC DAQmxWriteDigitalU16 (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const uInt16 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);
int32 __CFUNC DAQmxWriteDigitalU8 (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const uInt8 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);
/* A digital output task reads back the lines it drives. */
int32 __CFUNC DAQmxReadDigitalScalarU32 (TaskHandle taskHandle, float64 timeout, uInt32 *value, bool32 *reserved);
/* One byte (0 or 1) per line; numBytesPerSamp is the most lines of a channel. */
int32 __CFUNC DAQmxReadDigitalLines (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, uInt8 readArray[], uInt32 arraySizeInBytes, int32 *sampsPerChanRead, int32 *numBytesPerSamp, bool32 *reserved);
/* Uses a byte for each line, which is easy to handle but takes 8 bytes where DAQmxWriteDigitalU8
   needs one for a port of 8 lines. */
int32 __CFUNC DAQmxWriteDigitalLines (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const uInt8 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);
/* autoStart should be true for a task that was not started, as the single value would otherwise
   wait for a start. */
int32 __CFUNC DAQmxWriteDigitalScalarU32 (TaskHandle taskHandle, bool32 autoStart, float64 timeout, uInt32 value, bool32 *reserved);
/* dataLayout must match how writeArray is filled. sampsPerChanWritten can be lower than asked for
   when the timeout runs out, so a streaming writer has to check it. */
int32 __CFUNC DAQmxWriteAnalogF64 (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const float64 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);
/* Puts out one value and leaves it there until something else drives the channel. */
int32 __CFUNC DAQmxWriteAnalogScalarF64 (TaskHandle taskHandle, bool32 autoStart, float64 timeout, float64 value, bool32 *reserved);
/* Bits of lines that the channel does not contain have no effect on the hardware. */
int32 __CFUNC DAQmxWriteDigitalU32 (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const uInt32 writeArray[], int32 *sampsPerChanWritten, bool32 *reserved);

/* ---- Counters ------------------------------------------------------------------------------
 * A counter input measures what its terminal sees: a counter output of the device
 * ("Ctr0InternalOutput", or the PFI line the output drives), an internal timebase
 * ("100kHzTimebase"), an encoder the system description lists, or a digital output line. */

/* Channel types */
#define DAQmx_Val_CI 10131
/* Counter inputs measure and counter outputs generate. Both use the same counters of the device,
   so one counter cannot do both at the same time. */
#define DAQmx_Val_CO 10132
/* Counter input measurement types */
#define DAQmx_Val_CountEdges 10125
/* Frequency and period are the same measurement in different units: 50 Hz is 0.02 s. The limits
   given at creation must be in the matching unit. */
#define DAQmx_Val_Freq 10179
#define DAQmx_Val_Period 10256
#define DAQmx_Val_PulseWidth 10359
/* Answers the time between two neighbouring edges, so high and low halves of the signal alternate
   in the data. */
#define DAQmx_Val_SemiPeriod 10289
/* The time from an edge on one terminal to an edge on another one. */
#define DAQmx_Val_TwoEdgeSep 10267
/* The pulse types answer two numbers for each pulse and so need the DAQmxReadCtr calls, as
   frequency with duty cycle, as times or as ticks. */
#define DAQmx_Val_PulseFrequency 15864
#define DAQmx_Val_PulseTime 15865
#define DAQmx_Val_PulseTicks 15866
#define DAQmx_Val_DutyCycle 16070
/* Position measurements add up the steps of an encoder from a starting value, so they know just
   the change since the start unless an index pulse corrects them. */
#define DAQmx_Val_Position_AngEncoder 10360
#define DAQmx_Val_Position_LinEncoder 10361
#define DAQmx_Val_Velocity_AngEncoder 16078
#define DAQmx_Val_Velocity_LinEncoder 16079
#define DAQmx_Val_TimeGPS 10362
#define DAQmx_Val_RPM 16080
#define DAQmx_Val_MetersPerSecond 15959
#define DAQmx_Val_IRIGB 10070
#define DAQmx_Val_PPS 10080
/* Counter output types */
#define DAQmx_Val_Pulse_Freq 10119
/* The three output types describe the same pulses in different units. The type is fixed by the
   create call, and writes must use the call of the same kind. */
#define DAQmx_Val_Pulse_Time 10269
#define DAQmx_Val_Pulse_Ticks 10268
/* Units */
#define DAQmx_Val_Hz 10373
#define DAQmx_Val_Seconds 10364
/* Counts of the timebase and not seconds: 200 ticks of a 20 MHz timebase are 10 microseconds. */
#define DAQmx_Val_Ticks 10304
#define DAQmx_Val_Degrees 10146
#define DAQmx_Val_Radians 10273
#define DAQmx_Val_Meters 10219
#define DAQmx_Val_Inches 10379
/* Levels */
#define DAQmx_Val_High 10192
#define DAQmx_Val_Low 10214
/* The line is not driven. It belongs to power-up and expiration states and is no level that a
   pulse could take. */
#define DAQmx_Val_Tristate 10310
/* Leaves a line as it is when the watchdog expires. */
#define DAQmx_Val_NoChange 10160
/* Count direction */
#define DAQmx_Val_CountUp 10128
/* Counting down from an initial count of 10 gives 7 after three edges. */
#define DAQmx_Val_CountDown 10124
/* The level of another terminal, DAQmx_CI_CountEdges_DirTerm, decides the direction from edge to
   edge. */
#define DAQmx_Val_ExtControlled 10326
/* Frequency measurement methods */
#define DAQmx_Val_LowFreq1Ctr 10105
/* Counts the signal's edges during a fixed time: 0.001 s at 5 MHz are 5000 edges. It suits fast
   signals, where one period holds too few timebase ticks to be exact. */
#define DAQmx_Val_HighFreq2Ctr 10157
/* Measures the time of several periods together and divides: with a divisor of 10 an error of one
   tick is spread over ten periods. */
#define DAQmx_Val_LargeRng2Ctr 10205
/* Encoder decoding and Z index phase */
#define DAQmx_Val_X1 10090
#define DAQmx_Val_X2 10091
/* Counts both edges of both signals, four per pulse, while X1 counts one. An encoder with 1000
   pulses then has 4000 steps in a turn. */
#define DAQmx_Val_X4 10092
/* For encoders that send up and down pulses on two lines instead of two shifted signals. */
#define DAQmx_Val_TwoPulseCounting 10313
/* Says at which state of A and B the index pulse takes effect. A fixed phase makes the reset
   happen at the same position in both directions. */
#define DAQmx_Val_AHighBHigh 10040
#define DAQmx_Val_AHighBLow 10041
#define DAQmx_Val_ALowBHigh 10042
#define DAQmx_Val_ALowBLow 10043

/* Counter channel attributes */
#define DAQmx_CI_Max 0x189C
#define DAQmx_CI_Min 0x189D
#define DAQmx_CI_CustomScaleName 0x189E
#define DAQmx_CI_MeasType 0x18A0
#define DAQmx_CI_Freq_Units 0x18A1
#define DAQmx_CI_Freq_Term 0x18A2
#define DAQmx_CI_Freq_StartingEdge 0x0799
/* Takes one of the three methods above. The measurement time belongs to DAQmx_Val_HighFreq2Ctr and
   the divisor to DAQmx_Val_LargeRng2Ctr. */
#define DAQmx_CI_Freq_MeasMeth 0x0144
#define DAQmx_CI_Freq_MeasTime 0x0145
#define DAQmx_CI_Freq_Div 0x0147
#define DAQmx_CI_Period_Units 0x18A3
#define DAQmx_CI_Period_Term 0x18A4
#define DAQmx_CI_Period_StartingEdge 0x0852
#define DAQmx_CI_Period_MeasMeth 0x192C
#define DAQmx_CI_Period_MeasTime 0x192D
#define DAQmx_CI_Period_Div 0x192E
/* The terminal whose edges are counted. Each measurement type has a terminal attribute of its own,
   so setting the one of another type has no use. */
#define DAQmx_CI_CountEdges_Term 0x18C7
#define DAQmx_CI_CountEdges_Dir 0x0696
#define DAQmx_CI_CountEdges_DirTerm 0x21E1
/* The value the count starts from, and not an offset that is added to a reading later. */
#define DAQmx_CI_CountEdges_InitialCnt 0x0698
#define DAQmx_CI_CountEdges_ActiveEdge 0x0697
#define DAQmx_CI_CountEdges_CountReset_Enable 0x2FAF
/* The count that the counter takes on when the reset signal arrives;
   DAQmx_CI_CountEdges_CountReset_Enable has to be true for it. */
#define DAQmx_CI_CountEdges_CountReset_ResetCount 0x2FB0
#define DAQmx_CI_CountEdges_CountReset_Term 0x2FB1
#define DAQmx_CI_CountEdges_CountReset_ActiveEdge 0x2FB2
#define DAQmx_CI_AngEncoder_Units 0x18A6
/* Pulses in one turn. With X4 decoding an encoder of 500 pulses makes 2000 counts, so 500 counts
   are 90 degrees. */
#define DAQmx_CI_AngEncoder_PulsesPerRev 0x0875
#define DAQmx_CI_AngEncoder_InitialAngle 0x0881
#define DAQmx_CI_LinEncoder_Units 0x18A9
/* Distance for one pulse and not for one count: X4 decoding splits it into four steps. */
#define DAQmx_CI_LinEncoder_DistPerPulse 0x0911
#define DAQmx_CI_LinEncoder_InitialPos 0x0915
#define DAQmx_CI_Encoder_DecodingType 0x21E6
#define DAQmx_CI_Encoder_AInputTerm 0x219D
#define DAQmx_CI_Encoder_BInputTerm 0x219E
#define DAQmx_CI_Encoder_ZInputTerm 0x219F
#define DAQmx_CI_Encoder_ZIndexEnable 0x0890
/* The position that is loaded when the index pulse comes and index handling is enabled. */
#define DAQmx_CI_Encoder_ZIndexVal 0x0888
#define DAQmx_CI_Encoder_ZIndexPhase 0x0889
#define DAQmx_CI_PulseWidth_Units 0x0823
#define DAQmx_CI_PulseWidth_Term 0x18AA
#define DAQmx_CI_PulseWidth_StartingEdge 0x0825
#define DAQmx_CI_TwoEdgeSep_Units 0x18AC
/* The separation starts at the first terminal's edge and ends at the second's; swapping them
   measures the rest of the period instead. */
#define DAQmx_CI_TwoEdgeSep_FirstTerm 0x18AD
#define DAQmx_CI_TwoEdgeSep_FirstEdge 0x0833
#define DAQmx_CI_TwoEdgeSep_SecondTerm 0x18AE
#define DAQmx_CI_TwoEdgeSep_SecondEdge 0x0834
#define DAQmx_CI_SemiPeriod_Units 0x18AF
#define DAQmx_CI_SemiPeriod_Term 0x18B0
#define DAQmx_CI_SemiPeriod_StartingEdge 0x22FE
#define DAQmx_CI_Pulse_Freq_Units 0x2F0B
#define DAQmx_CI_Pulse_Freq_Term 0x2F04
#define DAQmx_CI_Pulse_Freq_StartEdge 0x2F05
#define DAQmx_CI_Pulse_Time_Units 0x2F13
#define DAQmx_CI_Pulse_Time_Term 0x2F0C
#define DAQmx_CI_Pulse_Time_StartEdge 0x2F0D
#define DAQmx_CI_Pulse_Ticks_Term 0x2F14
#define DAQmx_CI_Pulse_Ticks_StartEdge 0x2F15
#define DAQmx_CI_DutyCycle_Term 0x308D
#define DAQmx_CI_DutyCycle_StartingEdge 0x3092
/* An external timebase gives ticks of its own, and the driver can convert them to seconds just
   when DAQmx_CI_CtrTimebaseRate describes it correctly. */
#define DAQmx_CI_CtrTimebaseSrc 0x0143
#define DAQmx_CI_CtrTimebaseRate 0x18B2
/* The counter's present value, without taking a sample from the task. */
#define DAQmx_CI_Count 0x0148
#define DAQmx_CI_OutputState 0x0149
#define DAQmx_CO_OutputType 0x18B5
/* The level before the first pulse and after the last. With a low idle state a pulse is the high
   part. */
#define DAQmx_CO_Pulse_IdleState 0x1170
#define DAQmx_CO_Pulse_Term 0x18E1
#define DAQmx_CO_Pulse_Time_Units 0x18D6
/* High and low time together make the period: 2 ms high and 3 ms low repeat at 200 Hz with a duty
   cycle of 0.4. */
#define DAQmx_CO_Pulse_HighTime 0x18BA
#define DAQmx_CO_Pulse_LowTime 0x18BB
#define DAQmx_CO_Pulse_Time_InitialDelay 0x18BC
/* A fraction between 0 and 1. At 100 Hz a duty cycle of 0.25 means 2.5 ms high and 7.5 ms low. */
#define DAQmx_CO_Pulse_DutyCyc 0x1176
#define DAQmx_CO_Pulse_Freq_Units 0x18D5
#define DAQmx_CO_Pulse_Freq 0x1178
/* Each output type has its own initial delay attribute. This one is in seconds even though the
   pulse is described by its frequency. */
#define DAQmx_CO_Pulse_Freq_InitialDelay 0x0299
/* Ticks of the chosen timebase, so the pulse gets longer when the timebase gets slower. */
#define DAQmx_CO_Pulse_HighTicks 0x1169
#define DAQmx_CO_Pulse_LowTicks 0x1171
#define DAQmx_CO_Pulse_Ticks_InitialDelay 0x0298
#define DAQmx_CO_CtrTimebaseSrc 0x0339
#define DAQmx_CO_CtrTimebaseRate 0x18C2
#define DAQmx_CO_Count 0x0293
#define DAQmx_CO_OutputState 0x0294
/* Tells whether the pulse has finished, which is most useful for a single pulse. */
#define DAQmx_CO_PulseDone 0x190E

/* Counter statuses */
#define DAQmxErrorCtrMinMax (-200527)
/* The limits span more than one timebase can cover with the counter's width; a narrower range
   solves it. */
#define DAQmxErrorCounterMaxMinRangeFreq (-200139)
#define DAQmxErrorCounterMaxMinRangeTime (-200138)
/* A pause trigger and a sample clock cannot be combined on a counter input. */
#define DAQmxErrorCounterInputPauseTriggerAndSampleClockInvalid (-200145)

/* Channels: min and max are the range the driver sizes the counter for. */
int32 __CFUNC DAQmxCreateCICountEdgesChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], int32 edge, uInt32 initialCount, int32 countDirection);
/* measTime and divisor are part of the call for each method, though each matters for just one of
   the two-counter methods. */
int32 __CFUNC DAQmxCreateCIFreqChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 edge, int32 measMethod, float64 measTime, uInt32 divisor, const char customScaleName[]);
/* Has the parameters of the frequency version, but minVal and maxVal are periods, so the smaller
   limit belongs to the faster signal. */
int32 __CFUNC DAQmxCreateCIPeriodChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 edge, int32 measMethod, float64 measTime, uInt32 divisor, const char customScaleName[]);
/* startingEdge chooses the half to be measured: a rising start gives the high time and a falling
   start the low time. */
int32 __CFUNC DAQmxCreateCIPulseWidthChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 startingEdge, const char customScaleName[]);
/* Has no edge parameter, as both halves are measured in turn. DAQmx_CI_SemiPeriod_StartingEdge
   tells which comes first. */
int32 __CFUNC DAQmxCreateCISemiPeriodChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, const char customScaleName[]);
/* The two terminals are not parameters; they are the counter's defaults or set through attributes
   before the start. */
int32 __CFUNC DAQmxCreateCITwoEdgeSepChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units, int32 firstEdge, int32 secondEdge, const char customScaleName[]);
int32 __CFUNC DAQmxCreateCIPulseChanFreq (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units);
int32 __CFUNC DAQmxCreateCIPulseChanTime (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 units);
/* Takes the timebase as sourceTerminal, because results in ticks have a meaning just for a known
   clock. There is no units parameter. */
int32 __CFUNC DAQmxCreateCIPulseChanTicks (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], const char sourceTerminal[], float64 minVal, float64 maxVal);
/* The limits are frequencies, not duty cycles: they tell the driver how fast the signal may be. */
int32 __CFUNC DAQmxCreateCIDutyCycleChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minFreq, float64 maxFreq, int32 edge, const char customScaleName[]);
/* ZidxVal and ZidxPhase are used when ZidxEnable is true. initialAngle is in the units given, so
   90 means something else in degrees than in radians. */
int32 __CFUNC DAQmxCreateCIAngEncoderChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], int32 decodingType, bool32 ZidxEnable, float64 ZidxVal, int32 ZidxPhase, int32 units, uInt32 pulsesPerRev, float64 initialAngle, const char customScaleName[]);
/* Differs from the angular version in distPerPulse, a length in meters or inches as units says. */
int32 __CFUNC DAQmxCreateCILinEncoderChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], int32 decodingType, bool32 ZidxEnable, float64 ZidxVal, int32 ZidxPhase, int32 units, float64 distPerPulse, float64 initialPos, const char customScaleName[]);
/* No simulated product measures velocity or GPS timestamps: these answer
 * DAQmxErrorAttributeNotSupportedInTaskContext for every counter. */
int32 __CFUNC DAQmxCreateCIAngVelocityChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 decodingType, int32 units, uInt32 pulsesPerRev, const char customScaleName[]);
int32 __CFUNC DAQmxCreateCILinVelocityChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], float64 minVal, float64 maxVal, int32 decodingType, int32 units, float64 distPerPulse, const char customScaleName[]);
int32 __CFUNC DAQmxCreateCIGPSTimestampChan (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], int32 units, int32 syncMethod, const char customScaleName[]);
/* Starts one pulse channel by frequency. How many pulses follow depends on the timing: without an
   implicit timing call it is a single pulse. */
int32 __CFUNC DAQmxCreateCOPulseChanFreq (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], int32 units, int32 idleState, float64 initialDelay, float64 freq, float64 dutyCycle);
/* lowTime comes before highTime here, while DAQmxReadCtrTime and DAQmxWriteCtrTime have the high
   time first. */
int32 __CFUNC DAQmxCreateCOPulseChanTime (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], int32 units, int32 idleState, float64 initialDelay, float64 lowTime, float64 highTime);
/* The tick counts are signed here but uInt32 in the attributes and the write calls. The counter
   needs at least two ticks for each half. */
int32 __CFUNC DAQmxCreateCOPulseChanTicks (TaskHandle taskHandle, const char counter[], const char nameToAssignToChannel[], const char sourceTerminal[], int32 idleState, int32 initialDelay, int32 lowTicks, int32 highTicks);

/* Terminals of counter channels, as DAQmxSetChanAttribute sets them. */
int32 __CFUNC DAQmxSetCIFreqTerm (TaskHandle taskHandle, const char channel[], const char *data);
/* The terminal is a name such as an input line. Without this call the counter's default terminal
   is used, which the wiring then has to follow. */
int32 __CFUNC DAQmxSetCIPeriodTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCICountEdgesTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCIPulseWidthTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCISemiPeriodTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCIPulseFreqTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCIPulseTimeTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCIPulseTicksTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCIDutyCycleTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCIEncoderAInputTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCIEncoderBInputTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxSetCIEncoderZInputTerm (TaskHandle taskHandle, const char channel[], const char *data);
/* Moves the output of the pulse to another terminal. The old terminal no longer carries it. */
int32 __CFUNC DAQmxSetCOPulseTerm (TaskHandle taskHandle, const char channel[], const char *data);
/* The one getter in this group; data receives the terminal's name, and size 0 asks for the length. */
int32 __CFUNC DAQmxGetCOPulseTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);

/* Reads: on demand the latest measurement, with implicit or sample clock timing one per
 * measurement or per clock tick. The pulse reads give both halves of each pulse. */
int32 __CFUNC DAQmxReadCounterF64 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, float64 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* Adds fillMode to the plain form, which has no way to say how several channels are laid out. */
int32 __CFUNC DAQmxReadCounterF64Ex (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* For counts and ticks, which are whole numbers. Edge counting is read this way, while frequencies
   and times need the F64 form. */
int32 __CFUNC DAQmxReadCounterU32 (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, uInt32 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
int32 __CFUNC DAQmxReadCounterU32Ex (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* One value from one channel, already in the channel's units. */
int32 __CFUNC DAQmxReadCounterScalarF64 (TaskHandle taskHandle, float64 timeout, float64 *value, bool32 *reserved);
int32 __CFUNC DAQmxReadCounterScalarU32 (TaskHandle taskHandle, float64 timeout, uInt32 *value, bool32 *reserved);
/* Fills two arrays in parallel: element i of both describes the same pulse. arraySizeInSamps is
   the room in each of them. */
int32 __CFUNC DAQmxReadCtrFreq (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 interleaved, float64 readArrayFrequency[], float64 readArrayDutyCycle[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* For channels created by time. Adding both values of a pulse gives its period. */
int32 __CFUNC DAQmxReadCtrTime (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 interleaved, float64 readArrayHighTime[], float64 readArrayLowTime[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
/* For channels created by ticks; the values are counts of the terminal that was named at creation. */
int32 __CFUNC DAQmxReadCtrTicks (TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, bool32 interleaved, uInt32 readArrayHighTicks[], uInt32 readArrayLowTicks[], uInt32 arraySizeInSamps, int32 *sampsPerChanRead, bool32 *reserved);
int32 __CFUNC DAQmxReadCtrFreqScalar (TaskHandle taskHandle, float64 timeout, float64 *frequency, float64 *dutyCycle, bool32 *reserved);
int32 __CFUNC DAQmxReadCtrTimeScalar (TaskHandle taskHandle, float64 timeout, float64 *highTime, float64 *lowTime, bool32 *reserved);
int32 __CFUNC DAQmxReadCtrTicksScalar (TaskHandle taskHandle, float64 timeout, uInt32 *highTicks, uInt32 *lowTicks, bool32 *reserved);

/* Writes change a running pulse train at the end of its current pulse. */
int32 __CFUNC DAQmxWriteCtrFreq (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const float64 frequency[], const float64 dutyCycle[], int32 *numSampsPerChanWritten, bool32 *reserved);
/* Element i of both arrays forms one pulse, so the arrays need the same length. */
int32 __CFUNC DAQmxWriteCtrTime (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const float64 highTime[], const float64 lowTime[], int32 *numSampsPerChanWritten, bool32 *reserved);
int32 __CFUNC DAQmxWriteCtrTicks (TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart, float64 timeout, bool32 dataLayout, const uInt32 highTicks[], const uInt32 lowTicks[], int32 *numSampsPerChanWritten, bool32 *reserved);
/* Changes frequency and duty cycle together, so no pulse is put out with the new value of one and
   the old value of the other. */
int32 __CFUNC DAQmxWriteCtrFreqScalar (TaskHandle taskHandle, bool32 autoStart, float64 timeout, float64 frequency, float64 dutyCycle, bool32 *reserved);
int32 __CFUNC DAQmxWriteCtrTimeScalar (TaskHandle taskHandle, bool32 autoStart, float64 timeout, float64 highTime, float64 lowTime, bool32 *reserved);
/* Both halves are in ticks of the channel's timebase, in the order high, low. */
int32 __CFUNC DAQmxWriteCtrTicksScalar (TaskHandle taskHandle, bool32 autoStart, float64 timeout, uInt32 highTicks, uInt32 lowTicks, bool32 *reserved);

/* ---- Watchdog timer --------------------------------------------------------------------------
 * Once started, the task expires when DAQmxControlWatchdogTask has not reset it for its
 * time-out, and sets the digital lines to their expiration states; writes to those lines fail
 * until the expiration is cleared. */

#define DAQmx_Val_ResetTimer 0
/* Resetting the timer has to happen regularly while things go well; clearing is for afterwards and
   lets the lines be written again. */
#define DAQmx_Val_ClearExpiration 1
/* In seconds. The loop that resets the timer must be quicker than this, with a margin for delays
   of the operating system. */
#define DAQmx_Watchdog_Timeout 0x21A9
#define DAQmx_Watchdog_HasExpired 0x21A8
#define DAQmx_Watchdog_DO_ExpirState 0x21A7
#define DAQmx_Watchdog_AO_OutputType 0x305E
/* A voltage or a current, depending on DAQmx_Watchdog_AO_OutputType. */
#define DAQmx_Watchdog_AO_ExpirState 0x305F
#define DAQmx_Watchdog_CO_ExpirState 0x3060
/* Besides the time-out an edge on a terminal can expire the watchdog, such as an emergency stop
   line. */
#define DAQmx_Watchdog_ExpirTrig_Type 0x21A3
#define DAQmx_Watchdog_DigEdge_ExpirTrig_Src 0x21A4
#define DAQmx_Watchdog_DigEdge_ExpirTrig_Edge 0x21A5
#define DAQmx_Watchdog_ExpirTrig_OnNetworkConnLoss 0x305D
/* Seen by the tasks that write and not by the watchdog task itself, so writers have to be ready
   for it. */
#define DAQmxErrorWriteFailedBecauseWatchdogExpired (-200678)
#define DAQmxErrorWatchdogTimeoutOutOfRangeAndNotSpecialVal (-200668)
#define DAQmxErrorWatchdogTimerNotSupported (-200662)
/* The call was made with the handle of an ordinary task. */
#define DAQmxErrorActionNotSupportedTaskNotWatchdog (-200635)
#define DAQmxErrorCannotGetPropertyWhenTaskNotReservedCommittedOrRunning (-200983)

/* timeout in seconds, or DAQmx_Val_WaitInfinitely. */
int32 __CFUNC DAQmxCreateWatchdogTimerTaskEx (const char deviceName[], const char taskName[], TaskHandle *taskHandle, float64 timeout);
/* One state per entry of channelNames (lines or ports): DAQmx_Val_High, _Low, _Tristate or
 * _NoChange. */
int32 __CFUNC DAQmxCfgWatchdogDOExpirStates (TaskHandle taskHandle, const char channelNames[], const int32 expirStateArray[], uInt32 arraySize);
/* AO channels and counters of the device or of the modules in its chassis: on expiry an AO
 * channel outputs its value (output type DAQmx_Val_Voltage or _Current; _NoChange leaves it);
 * a counter's state (DAQmx_Val_High, _Low, _NoChange) is kept, not applied. */
int32 __CFUNC DAQmxCfgWatchdogAOExpirStates (TaskHandle taskHandle, const char channelNames[], const float64 expirStateArray[], const int32 outputTypeArray[], uInt32 arraySize);
/* Has no array of output types, since a counter's expiration state is a level. */
int32 __CFUNC DAQmxCfgWatchdogCOExpirStates (TaskHandle taskHandle, const char channelNames[], const int32 expirStateArray[], uInt32 arraySize);
/* action is DAQmx_Val_ResetTimer or DAQmx_Val_ClearExpiration, not one of the DAQmx_Val_Task
   values, though the numbers overlap. */
int32 __CFUNC DAQmxControlWatchdogTask (TaskHandle taskHandle, int32 action);
/* DAQmx_Watchdog_HasExpired (bool32; the task must run), DAQmx_Watchdog_Timeout (float64),
 * for one line DAQmx_Watchdog_DO_ExpirState (int32), and the expiration trigger's settings, which
 * the simulation keeps (a string takes the buffer's size after the buffer). */
int32 __CFUNC DAQmxGetWatchdogAttribute (TaskHandle taskHandle, const char lines[], int32 attribute, void *value, ...);
/* Has a lines argument between handle and attribute, which the other setters by ID for a task do
   not have in this form. */
int32 __CFUNC DAQmxSetWatchdogAttribute (TaskHandle taskHandle, const char lines[], int32 attribute, ...);
int32 __CFUNC DAQmxResetWatchdogAttribute (TaskHandle taskHandle, const char lines[], int32 attribute);

/* ---- Attributes by name ---------------------------------------------------------------------
 * DAQmxGet<attribute>, DAQmxSet<attribute> and DAQmxReset<attribute> of each attribute: the same
 * as the generic call above with the attribute's ID, status included. A string's getter takes the
 * buffer's size, an array's the number of elements it holds (size 0 answers the size needed).
 * The entry points of some attributes stand with their area above. */
/* System */
int32 __CFUNC DAQmxGetSysTasks (char *data, uInt32 bufferSize);
/* Names of saved scales in one string; the buffer size follows as an ordinary parameter, so here
   the compiler checks it. */
int32 __CFUNC DAQmxGetSysScales (char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetSysGlobalChans (char *data, uInt32 bufferSize);
/* The third part of the version, after the major and minor number. */
int32 __CFUNC DAQmxGetSysNIDAQUpdateVersion (uInt32 *data);

/* Devices */
int32 __CFUNC DAQmxGetDevProductNum (const char device[], uInt32 *data);
/* A uInt32, commonly shown in hexadecimal on the device's label. */
int32 __CFUNC DAQmxGetDevSerialNum (const char device[], uInt32 *data);
int32 __CFUNC DAQmxGetDevBusType (const char device[], int32 *data);
/* To walk through a system, take the chassis from the device list and use the names in this string
   as further devices. */
int32 __CFUNC DAQmxGetDevChassisModuleDevNames (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevCompactDAQChassisDevName (const char device[], char *data, uInt32 bufferSize);
/* Meaningful for a module in a chassis; a device without one has no such attribute. */
int32 __CFUNC DAQmxGetDevCompactDAQSlotNum (const char device[], uInt32 *data);
int32 __CFUNC DAQmxGetDevAIPhysicalChans (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevAOPhysicalChans (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevCIPhysicalChans (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevCOPhysicalChans (const char device[], char *data, uInt32 bufferSize);
/* Lists single lines. DAQmxGetDevDIPorts gives the shorter list of ports for the same pins. */
int32 __CFUNC DAQmxGetDevDILines (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevDOLines (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevDIPorts (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevDOPorts (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevTerminals (const char device[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDevAISimultaneousSamplingSupported (const char device[], bool32 *data);
/* Use it for a task with one channel and the multi-channel rate below for more. */
int32 __CFUNC DAQmxGetDevAIMaxSingleChanRate (const char device[], float64 *data);
int32 __CFUNC DAQmxGetDevAIMaxMultiChanRate (const char device[], float64 *data);
int32 __CFUNC DAQmxGetDevAIMinRate (const char device[], float64 *data);
/* arraySizeInElements counts numbers and not ranges, so three ranges need 6 elements. */
int32 __CFUNC DAQmxGetDevAIVoltageRngs (const char device[], float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetDevAOVoltageRngs (const char device[], float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetDevAOMaxRate (const char device[], float64 *data);
int32 __CFUNC DAQmxGetDevAOMinRate (const char device[], float64 *data);
int32 __CFUNC DAQmxGetDevAOSampClkSupported (const char device[], bool32 *data);
/* Several modes can be supported, so the answer is an array of DAQmx_Val sample modes. */
int32 __CFUNC DAQmxGetDevAISampModes (const char device[], int32 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetDevAOSampModes (const char device[], int32 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetDevAIMeasTypes (const char device[], int32 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetDevAOOutputTypes (const char device[], int32 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetDevDigTrigSupported (const char device[], bool32 *data);
/* One int32 without an array size, although a device can support more than one coupling; the
   answer combines them as flags. */
int32 __CFUNC DAQmxGetDevAICouplings (const char device[], int32 *data);
int32 __CFUNC DAQmxGetSelfCalSupported (const char device[], bool32 *data);
int32 __CFUNC DAQmxGetSelfCalLastTemp (const char device[], float64 *data);
int32 __CFUNC DAQmxGetExtCalLastTemp (const char device[], float64 *data);
int32 __CFUNC DAQmxGetExtCalRecommendedInterval (const char device[], uInt32 *data);
/* The present temperature of the device and not the one at calibration. */
int32 __CFUNC DAQmxGetCalDevTemp (const char device[], float64 *data);
int32 __CFUNC DAQmxGetCalUserDefinedInfoMaxSize (const char device[], uInt32 *data);
int32 __CFUNC DAQmxGetCalUserDefinedInfo (const char device[], char *data, uInt32 bufferSize);
/* The text is stored in the device itself, so it stays with it when it moves to another computer. */
int32 __CFUNC DAQmxSetCalUserDefinedInfo (const char device[], const char *data);
int32 __CFUNC DAQmxGetDevNumDMAChans (const char device[], uInt32 *data);

/* Physical channels */
int32 __CFUNC DAQmxGetPhysicalChanAITermCfgs (const char physicalChannel[], int32 *data);
/* Ask for the physical channel and not the device when channels of one device differ in what they
   can measure. */
int32 __CFUNC DAQmxGetPhysicalChanAIMeasTypes (const char physicalChannel[], int32 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetPhysicalChanAIInputSrcs (const char physicalChannel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetPhysicalChanAOTermCfgs (const char physicalChannel[], int32 *data);
int32 __CFUNC DAQmxGetPhysicalChanAOOutputTypes (const char physicalChannel[], int32 *data, uInt32 arraySizeInElements);
/* An integer sample of a port needs at least so many bits, which decides between the U8, U16 and
   U32 calls. */
int32 __CFUNC DAQmxGetPhysicalChanDIPortWidth (const char physicalChannel[], uInt32 *data);
int32 __CFUNC DAQmxGetPhysicalChanDOPortWidth (const char physicalChannel[], uInt32 *data);
int32 __CFUNC DAQmxGetPhysicalChanDISampClkSupported (const char physicalChannel[], bool32 *data);
int32 __CFUNC DAQmxGetPhysicalChanDOSampClkSupported (const char physicalChannel[], bool32 *data);
/* Lines of one device can differ: often just one port can be clocked, while the others work on
   demand. */
int32 __CFUNC DAQmxGetPhysicalChanDISampModes (const char physicalChannel[], int32 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetPhysicalChanDOSampModes (const char physicalChannel[], int32 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetPhysicalChanDIChangeDetectSupported (const char physicalChannel[], bool32 *data);
int32 __CFUNC DAQmxGetPhysicalChanTEDSMfgID (const char physicalChannel[], uInt32 *data);
int32 __CFUNC DAQmxGetPhysicalChanTEDSModelNum (const char physicalChannel[], uInt32 *data);
int32 __CFUNC DAQmxGetPhysicalChanTEDSSerialNum (const char physicalChannel[], uInt32 *data);
int32 __CFUNC DAQmxGetPhysicalChanTEDSVersionNum (const char physicalChannel[], uInt32 *data);
int32 __CFUNC DAQmxGetPhysicalChanTEDSVersionLetter (const char physicalChannel[], char *data, uInt32 bufferSize);
/* The size counts bytes, as the elements are uInt8. */
int32 __CFUNC DAQmxGetPhysicalChanTEDSBitStream (const char physicalChannel[], uInt8 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetPhysicalChanTEDSTemplateIDs (const char physicalChannel[], uInt32 *data, uInt32 arraySizeInElements);

/* Tasks */
int32 __CFUNC DAQmxGetTaskName (TaskHandle taskHandle, char *data, uInt32 bufferSize);
/* The order of the names is the order in which the channels appear in the data. */
int32 __CFUNC DAQmxGetTaskChannels (TaskHandle taskHandle, char *data, uInt32 bufferSize);
/* Multiply it by the samples per channel to size an array for a read of the whole task. */
int32 __CFUNC DAQmxGetTaskNumChans (TaskHandle taskHandle, uInt32 *data);
int32 __CFUNC DAQmxGetTaskDevices (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetTaskNumDevices (TaskHandle taskHandle, uInt32 *data);

/* Channels */
int32 __CFUNC DAQmxGetChanType (TaskHandle taskHandle, const char channel[], int32 *data);
/* Leads from the name chosen in the program back to the device's pin. */
int32 __CFUNC DAQmxGetPhysicalChanName (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetChanIsGlobal (TaskHandle taskHandle, const char channel[], bool32 *data);
int32 __CFUNC DAQmxGetDINumLines (TaskHandle taskHandle, const char channel[], uInt32 *data);
int32 __CFUNC DAQmxGetDONumLines (TaskHandle taskHandle, const char channel[], uInt32 *data);
int32 __CFUNC DAQmxGetDITristate (TaskHandle taskHandle, const char channel[], bool32 *data);
int32 __CFUNC DAQmxSetDITristate (TaskHandle taskHandle, const char channel[], bool32 data);
/* Puts the tristate setting back to the channel's default. */
int32 __CFUNC DAQmxResetDITristate (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetChanDescr (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetChanDescr (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxResetChanDescr (TaskHandle taskHandle, const char channel[]);
/* Gives the limit back to the driver, which is not the same as setting the largest range by hand. */
int32 __CFUNC DAQmxResetAIMax (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxResetAIMin (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetAIRngHigh (TaskHandle taskHandle, const char channel[], float64 *data);
/* Forces an input range instead of leaving the choice to the limits; a signal beyond it is
   clipped. */
int32 __CFUNC DAQmxSetAIRngHigh (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIRngLow (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIRngLow (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIResolutionUnits (TaskHandle taskHandle, const char channel[], int32 *data);
/* The answer is in bits, so divide by 8 before sizing a byte buffer. */
int32 __CFUNC DAQmxGetAIRawSampSize (TaskHandle taskHandle, const char channel[], uInt32 *data);
int32 __CFUNC DAQmxGetAICustomScaleName (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetAIMeasType (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetAIVoltageUnits (TaskHandle taskHandle, const char channel[], int32 *data);
/* Ask with size 0 first, since the number of coefficients depends on the device. */
int32 __CFUNC DAQmxGetAIDevScalingCoeff (TaskHandle taskHandle, const char channel[], float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetAIRawSampJustification (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetAIADCTimingMode (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetAIAutoZeroMode (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetAITempUnits (TaskHandle taskHandle, const char channel[], int32 *data);
/* Changes the unit of the values that reads answer; limits and triggers set in the old unit then
   have to be looked at again. */
int32 __CFUNC DAQmxSetAITempUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIThrmcplType (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIThrmcplType (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIThrmcplCJCSrc (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIThrmcplCJCSrc (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIThrmcplCJCVal (TaskHandle taskHandle, const char channel[], float64 *data);
/* Lets a program enter a cold-junction temperature that it measured by itself. */
int32 __CFUNC DAQmxSetAIThrmcplCJCVal (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIRTDType (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIRTDType (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIRTDR0 (TaskHandle taskHandle, const char channel[], float64 *data);
/* In ohms at 0 degrees Celsius. A measured value removes the tolerance of the individual sensor. */
int32 __CFUNC DAQmxSetAIRTDR0 (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIRTDA (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIRTDA (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIRTDB (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIRTDB (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIRTDC (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIRTDC (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIThrmstrA (TaskHandle taskHandle, const char channel[], float64 *data);
/* The three coefficients belong to one fit and should be changed together; a mixture of two sets
   describes no sensor. */
int32 __CFUNC DAQmxSetAIThrmstrA (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIThrmstrB (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIThrmstrB (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIThrmstrC (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIThrmstrC (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIThrmstrR1 (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIThrmstrR1 (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAICurrentUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAICurrentUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAICurrentShuntLoc (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAICurrentShuntLoc (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAICurrentShuntResistance (TaskHandle taskHandle, const char channel[], float64 *data);
/* In ohms. An error in it carries over in proportion: 1 percent too high makes the current 1
   percent too low. */
int32 __CFUNC DAQmxSetAICurrentShuntResistance (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIResistanceUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIResistanceUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIResistanceCfg (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIResistanceCfg (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIExcitSrc (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIExcitSrc (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIExcitVal (TaskHandle taskHandle, const char channel[], float64 *data);
/* The value is in volts or amperes, according to DAQmx_AI_Excit_VoltageOrCurrent. */
int32 __CFUNC DAQmxSetAIExcitVal (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIExcitUseForScaling (TaskHandle taskHandle, const char channel[], bool32 *data);
int32 __CFUNC DAQmxSetAIExcitUseForScaling (TaskHandle taskHandle, const char channel[], bool32 data);
int32 __CFUNC DAQmxGetAIExcitVoltageOrCurrent (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIExcitVoltageOrCurrent (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIBridgeCfg (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIBridgeCfg (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIBridgeNomResistance (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIBridgeNomResistance (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIBridgeInitialVoltage (TaskHandle taskHandle, const char channel[], float64 *data);
/* In volts, normally the result of a reading taken without load before the task begins. */
int32 __CFUNC DAQmxSetAIBridgeInitialVoltage (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIBridgeUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIBridgeUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAILeadWireResistance (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAILeadWireResistance (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIStrainUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIStrainUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIStrainGageCfg (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIStrainGageCfg (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIStrainGageGageFactor (TaskHandle taskHandle, const char channel[], float64 *data);
/* Printed on the package of the gage. Strain is inversely proportional to it, so a value that is
   too high gives strains that are too low. */
int32 __CFUNC DAQmxSetAIStrainGageGageFactor (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIStrainGagePoissonRatio (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIStrainGagePoissonRatio (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIForceUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIForceUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIPressureUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIPressureUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAITorqueUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAITorqueUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIBridgeElectricalUnits (TaskHandle taskHandle, const char channel[], int32 *data);
/* Has to agree with the numbers in the scaling: the same 2 means 2 V/V or 2 mV/V, depending on
   this unit. */
int32 __CFUNC DAQmxSetAIBridgeElectricalUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIBridgePhysicalUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetAIBridgePhysicalUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIBridgeScaleType (TaskHandle taskHandle, const char channel[], int32 *data);
/* Selects which set of scaling attributes is in use, so the values of the chosen kind must be
   there too. */
int32 __CFUNC DAQmxSetAIBridgeScaleType (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxGetAIBridgeTwoPointLinFirstElectricalVal (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIBridgeTwoPointLinFirstElectricalVal (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIBridgeTwoPointLinFirstPhysicalVal (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIBridgeTwoPointLinFirstPhysicalVal (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIBridgeTwoPointLinSecondElectricalVal (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIBridgeTwoPointLinSecondElectricalVal (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIBridgeTwoPointLinSecondPhysicalVal (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetAIBridgeTwoPointLinSecondPhysicalVal (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxGetAIBridgeTableElectricalVals (TaskHandle taskHandle, const char channel[], float64 *data, uInt32 arraySizeInElements);
/* A setter with a size: arrays are the one case in which the set calls take a third value. The
   physical table needs the same length. */
int32 __CFUNC DAQmxSetAIBridgeTableElectricalVals (TaskHandle taskHandle, const char channel[], const float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetAIBridgeTablePhysicalVals (TaskHandle taskHandle, const char channel[], float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxSetAIBridgeTablePhysicalVals (TaskHandle taskHandle, const char channel[], const float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetAIBridgePolyForwardCoeff (TaskHandle taskHandle, const char channel[], float64 *data, uInt32 arraySizeInElements);
/* The constant term comes first. The reverse polynomial has to be changed with it, or the two no
   longer undo each other. */
int32 __CFUNC DAQmxSetAIBridgePolyForwardCoeff (TaskHandle taskHandle, const char channel[], const float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetAIBridgePolyReverseCoeff (TaskHandle taskHandle, const char channel[], float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxSetAIBridgePolyReverseCoeff (TaskHandle taskHandle, const char channel[], const float64 *data, uInt32 arraySizeInElements);
/* A string from the sensor's data sheet, not a DAQmx_Val code. */
int32 __CFUNC DAQmxGetAITEDSUnits (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetAITEDSIsTEDS (TaskHandle taskHandle, const char channel[], bool32 *data);
int32 __CFUNC DAQmxGetAODevScalingCoeff (TaskHandle taskHandle, const char channel[], float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetAOOutputType (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetAOVoltageUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetAOTermCfg (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetCIMeasType (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetCOOutputType (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxGetCIMax (TaskHandle taskHandle, const char channel[], float64 *data);
/* Widening the range can move the counter to a slower timebase and so cost resolution. */
int32 __CFUNC DAQmxSetCIMax (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCIMax (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIMin (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCIMin (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCIMin (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICustomScaleName (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
/* Works together with units of DAQmx_Val_FromCustomScale; the name alone does not switch the
   scaling on. */
int32 __CFUNC DAQmxSetCICustomScaleName (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxResetCICustomScaleName (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIFreqUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIFreqUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIFreqUnits (TaskHandle taskHandle, const char channel[]);
/* Get and reset stand here, while the matching set call stands with the counter terminals above.
   The same split holds for the other terminals of that list. */
int32 __CFUNC DAQmxGetCIFreqTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIFreqTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIFreqStartingEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIFreqStartingEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIFreqStartingEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIFreqMeasMeth (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIFreqMeasMeth (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIFreqMeasMeth (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIFreqMeasTime (TaskHandle taskHandle, const char channel[], float64 *data);
/* Used by the method that counts edges during a fixed time. A longer time gives a finer result,
   since one edge out of 5000 is 0.02 percent, but fewer results per second. */
int32 __CFUNC DAQmxSetCIFreqMeasTime (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCIFreqMeasTime (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIFreqDiv (TaskHandle taskHandle, const char channel[], uInt32 *data);
/* Must be large enough that the divided signal is slow against the timebase and small enough that
   the counter does not overflow within the measurement. */
int32 __CFUNC DAQmxSetCIFreqDiv (TaskHandle taskHandle, const char channel[], uInt32 data);
int32 __CFUNC DAQmxResetCIFreqDiv (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPeriodUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIPeriodUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPeriodUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPeriodTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIPeriodTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPeriodStartingEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIPeriodStartingEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPeriodStartingEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPeriodMeasMeth (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIPeriodMeasMeth (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPeriodMeasMeth (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPeriodMeasTime (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCIPeriodMeasTime (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCIPeriodMeasTime (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPeriodDiv (TaskHandle taskHandle, const char channel[], uInt32 *data);
int32 __CFUNC DAQmxSetCIPeriodDiv (TaskHandle taskHandle, const char channel[], uInt32 data);
int32 __CFUNC DAQmxResetCIPeriodDiv (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCICountEdgesTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesDir (TaskHandle taskHandle, const char channel[], int32 *data);
/* Takes DAQmx_Val_CountUp, DAQmx_Val_CountDown or DAQmx_Val_ExtControlled; the last needs the
   terminal set just below. */
int32 __CFUNC DAQmxSetCICountEdgesDir (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCICountEdgesDir (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesDirTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetCICountEdgesDirTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxResetCICountEdgesDirTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesInitialCnt (TaskHandle taskHandle, const char channel[], uInt32 *data);
int32 __CFUNC DAQmxSetCICountEdgesInitialCnt (TaskHandle taskHandle, const char channel[], uInt32 data);
int32 __CFUNC DAQmxResetCICountEdgesInitialCnt (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesActiveEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCICountEdgesActiveEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCICountEdgesActiveEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesCountResetEnable (TaskHandle taskHandle, const char channel[], bool32 *data);
/* Has to be true before count, terminal and edge of the reset have an effect. */
int32 __CFUNC DAQmxSetCICountEdgesCountResetEnable (TaskHandle taskHandle, const char channel[], bool32 data);
int32 __CFUNC DAQmxResetCICountEdgesCountResetEnable (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesCountResetResetCount (TaskHandle taskHandle, const char channel[], uInt32 *data);
/* The doubled Reset in the name is right: the attribute ResetCount belongs to the group
   CountReset. */
int32 __CFUNC DAQmxSetCICountEdgesCountResetResetCount (TaskHandle taskHandle, const char channel[], uInt32 data);
int32 __CFUNC DAQmxResetCICountEdgesCountResetResetCount (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesCountResetTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetCICountEdgesCountResetTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxResetCICountEdgesCountResetTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICountEdgesCountResetActiveEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCICountEdgesCountResetActiveEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCICountEdgesCountResetActiveEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIAngEncoderUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIAngEncoderUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIAngEncoderUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIAngEncoderPulsesPerRev (TaskHandle taskHandle, const char channel[], uInt32 *data);
/* The number of pulses on one signal line in a turn, without the factor of the decoding type. */
int32 __CFUNC DAQmxSetCIAngEncoderPulsesPerRev (TaskHandle taskHandle, const char channel[], uInt32 data);
int32 __CFUNC DAQmxResetCIAngEncoderPulsesPerRev (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIAngEncoderInitialAngle (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCIAngEncoderInitialAngle (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCIAngEncoderInitialAngle (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCILinEncoderUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCILinEncoderUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCILinEncoderUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCILinEncoderDistPerPulse (TaskHandle taskHandle, const char channel[], float64 *data);
/* In the units of DAQmx_CI_LinEncoder_Units, so changing the units later changes the meaning of
   this number. */
int32 __CFUNC DAQmxSetCILinEncoderDistPerPulse (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCILinEncoderDistPerPulse (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCILinEncoderInitialPos (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCILinEncoderInitialPos (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCILinEncoderInitialPos (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIEncoderDecodingType (TaskHandle taskHandle, const char channel[], int32 *data);
/* Higher decoding gives finer steps from the same encoder and also a higher count rate. */
int32 __CFUNC DAQmxSetCIEncoderDecodingType (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIEncoderDecodingType (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIEncoderAInputTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIEncoderAInputTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIEncoderBInputTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIEncoderBInputTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIEncoderZInputTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIEncoderZInputTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIEncoderZIndexEnable (TaskHandle taskHandle, const char channel[], bool32 *data);
int32 __CFUNC DAQmxSetCIEncoderZIndexEnable (TaskHandle taskHandle, const char channel[], bool32 data);
int32 __CFUNC DAQmxResetCIEncoderZIndexEnable (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIEncoderZIndexVal (TaskHandle taskHandle, const char channel[], float64 *data);
/* The position at the index mark, in the units of the encoder channel. */
int32 __CFUNC DAQmxSetCIEncoderZIndexVal (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCIEncoderZIndexVal (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIEncoderZIndexPhase (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIEncoderZIndexPhase (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIEncoderZIndexPhase (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseWidthUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIPulseWidthUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPulseWidthUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseWidthTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIPulseWidthTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseWidthStartingEdge (TaskHandle taskHandle, const char channel[], int32 *data);
/* The edge at which the measured pulse begins, which settles whether the high or the low part is
   answered. */
int32 __CFUNC DAQmxSetCIPulseWidthStartingEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPulseWidthStartingEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCITwoEdgeSepUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCITwoEdgeSepUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCITwoEdgeSepUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCITwoEdgeSepFirstTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
/* Both terminals have their set calls here and not among the counter terminals above. */
int32 __CFUNC DAQmxSetCITwoEdgeSepFirstTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxResetCITwoEdgeSepFirstTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCITwoEdgeSepFirstEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCITwoEdgeSepFirstEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCITwoEdgeSepFirstEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCITwoEdgeSepSecondTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetCITwoEdgeSepSecondTerm (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxResetCITwoEdgeSepSecondTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCITwoEdgeSepSecondEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCITwoEdgeSepSecondEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCITwoEdgeSepSecondEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCISemiPeriodUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCISemiPeriodUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCISemiPeriodUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCISemiPeriodTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCISemiPeriodTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCISemiPeriodStartingEdge (TaskHandle taskHandle, const char channel[], int32 *data);
/* Decides whether the first value in the data is a high or a low time, and with it the meaning of
   each later one. */
int32 __CFUNC DAQmxSetCISemiPeriodStartingEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCISemiPeriodStartingEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseFreqUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIPulseFreqUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPulseFreqUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseFreqTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIPulseFreqTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseFreqStartEdge (TaskHandle taskHandle, const char channel[], int32 *data);
/* The ID and this name say StartEdge where the frequency and period attributes say StartingEdge. */
int32 __CFUNC DAQmxSetCIPulseFreqStartEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPulseFreqStartEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseTimeUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIPulseTimeUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPulseTimeUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseTimeTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIPulseTimeTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseTimeStartEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIPulseTimeStartEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPulseTimeStartEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseTicksTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIPulseTicksTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIPulseTicksStartEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIPulseTicksStartEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIPulseTicksStartEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIDutyCycleTerm (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxResetCIDutyCycleTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCIDutyCycleStartingEdge (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCIDutyCycleStartingEdge (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCIDutyCycleStartingEdge (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICtrTimebaseSrc (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
/* An external clock as timebase needs its rate set as well, or times cannot be computed from the
   ticks. */
int32 __CFUNC DAQmxSetCICtrTimebaseSrc (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxResetCICtrTimebaseSrc (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCICtrTimebaseRate (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCICtrTimebaseRate (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCICtrTimebaseRate (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseIdleState (TaskHandle taskHandle, const char channel[], int32 *data);
/* The level between pulses. Changing it turns the pulses over, so the active part is the opposite
   level. */
int32 __CFUNC DAQmxSetCOPulseIdleState (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCOPulseIdleState (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxResetCOPulseTerm (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseTimeUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCOPulseTimeUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCOPulseTimeUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseHighTime (TaskHandle taskHandle, const char channel[], float64 *data);
/* In the time units of the channel. It applies to channels created by time, where frequency and
   duty cycle are a result. */
int32 __CFUNC DAQmxSetCOPulseHighTime (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCOPulseHighTime (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseLowTime (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCOPulseLowTime (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCOPulseLowTime (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseTimeInitialDelay (TaskHandle taskHandle, const char channel[], float64 *data);
/* Time from the start, or the start trigger, to the first pulse; the line stays at its idle level
   meanwhile. */
int32 __CFUNC DAQmxSetCOPulseTimeInitialDelay (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCOPulseTimeInitialDelay (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseDutyCyc (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCOPulseDutyCyc (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCOPulseDutyCyc (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseFreqUnits (TaskHandle taskHandle, const char channel[], int32 *data);
int32 __CFUNC DAQmxSetCOPulseFreqUnits (TaskHandle taskHandle, const char channel[], int32 data);
int32 __CFUNC DAQmxResetCOPulseFreqUnits (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseFreq (TaskHandle taskHandle, const char channel[], float64 *data);
/* Keeps the duty cycle, so both halves of the pulse change in proportion. */
int32 __CFUNC DAQmxSetCOPulseFreq (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCOPulseFreq (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseFreqInitialDelay (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCOPulseFreqInitialDelay (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCOPulseFreqInitialDelay (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseHighTicks (TaskHandle taskHandle, const char channel[], uInt32 *data);
/* uInt32 here, while the create call by ticks takes a signed int32. */
int32 __CFUNC DAQmxSetCOPulseHighTicks (TaskHandle taskHandle, const char channel[], uInt32 data);
int32 __CFUNC DAQmxResetCOPulseHighTicks (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseLowTicks (TaskHandle taskHandle, const char channel[], uInt32 *data);
int32 __CFUNC DAQmxSetCOPulseLowTicks (TaskHandle taskHandle, const char channel[], uInt32 data);
int32 __CFUNC DAQmxResetCOPulseLowTicks (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOPulseTicksInitialDelay (TaskHandle taskHandle, const char channel[], uInt32 *data);
int32 __CFUNC DAQmxSetCOPulseTicksInitialDelay (TaskHandle taskHandle, const char channel[], uInt32 data);
int32 __CFUNC DAQmxResetCOPulseTicksInitialDelay (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOCtrTimebaseSrc (TaskHandle taskHandle, const char channel[], char *data, uInt32 bufferSize);
/* A source fed by another signal makes the output follow it: with 5 high and 5 low ticks it runs
   at a tenth of that frequency. */
int32 __CFUNC DAQmxSetCOCtrTimebaseSrc (TaskHandle taskHandle, const char channel[], const char *data);
int32 __CFUNC DAQmxResetCOCtrTimebaseSrc (TaskHandle taskHandle, const char channel[]);
int32 __CFUNC DAQmxGetCOCtrTimebaseRate (TaskHandle taskHandle, const char channel[], float64 *data);
int32 __CFUNC DAQmxSetCOCtrTimebaseRate (TaskHandle taskHandle, const char channel[], float64 data);
int32 __CFUNC DAQmxResetCOCtrTimebaseRate (TaskHandle taskHandle, const char channel[]);

/* Timing */
int32 __CFUNC DAQmxResetSampClkRate (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetSampClkSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
/* Changes the clock's source alone. With an external source the rate setting does not change the
   clock, but the driver still uses it to size buffers. */
int32 __CFUNC DAQmxSetSampClkSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetSampClkSrc (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetSampClkTimebaseDiv (TaskHandle taskHandle, uInt32 *data);
/* Whole numbers only: a 100 MHz timebase divided by 3000 gives about 33,333 samples per second, so
   33,000 cannot be met exactly. */
int32 __CFUNC DAQmxSetSampClkTimebaseDiv (TaskHandle taskHandle, uInt32 data);
int32 __CFUNC DAQmxResetSampClkTimebaseDiv (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetAOSimultaneousAOEnable (TaskHandle taskHandle, bool32 *data);
int32 __CFUNC DAQmxSetAOSimultaneousAOEnable (TaskHandle taskHandle, bool32 data);
int32 __CFUNC DAQmxResetAOSimultaneousAOEnable (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetSampQuantSampMode (TaskHandle taskHandle, int32 *data);
/* Switches between finite and continuous; the samples per channel then change their meaning from a
   total to a hint for the buffer. */
int32 __CFUNC DAQmxSetSampQuantSampMode (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetSampQuantSampMode (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetSampQuantSampPerChan (TaskHandle taskHandle, uInt64 *data);
/* A real parameter of type uInt64, so the compiler converts an integer here, unlike in the
   variadic setter. */
int32 __CFUNC DAQmxSetSampQuantSampPerChan (TaskHandle taskHandle, uInt64 data);
int32 __CFUNC DAQmxResetSampQuantSampPerChan (TaskHandle taskHandle);
/* Just the getter is declared by name; the edge is chosen in DAQmxCfgSampClkTiming or through the
   timing attribute's ID. */
int32 __CFUNC DAQmxGetSampClkActiveEdge (TaskHandle taskHandle, int32 *data);

/* Triggers */
int32 __CFUNC DAQmxResetStartTrigType (TaskHandle taskHandle);
/* Trigger sources come back as text, so these three take a buffer size. */
int32 __CFUNC DAQmxGetDigEdgeStartTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetAnlgEdgeStartTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetAnlgWinStartTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDigEdgeStartTrigEdge (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetAnlgEdgeStartTrigSlope (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetAnlgEdgeStartTrigLvl (TaskHandle taskHandle, float64 *data);
/* Hysteresis is answered as an amount and not as a level: it is the distance from the trigger
   level. */
int32 __CFUNC DAQmxGetAnlgEdgeStartTrigHyst (TaskHandle taskHandle, float64 *data);
int32 __CFUNC DAQmxGetAnlgWinStartTrigWhen (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetAnlgWinStartTrigTop (TaskHandle taskHandle, float64 *data);
int32 __CFUNC DAQmxGetAnlgWinStartTrigBtm (TaskHandle taskHandle, float64 *data);
/* Answers DAQmx_Val_None without a reference trigger. The type is set by the Cfg calls for
   reference triggers. */
int32 __CFUNC DAQmxGetRefTrigType (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetAnlgEdgeRefTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetAnlgEdgeRefTrigSlope (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetAnlgEdgeRefTrigLvl (TaskHandle taskHandle, float64 *data);
int32 __CFUNC DAQmxGetAnlgWinRefTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetAnlgWinRefTrigWhen (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetAnlgWinRefTrigTop (TaskHandle taskHandle, float64 *data);
int32 __CFUNC DAQmxGetAnlgWinRefTrigBtm (TaskHandle taskHandle, float64 *data);
int32 __CFUNC DAQmxGetDigEdgeRefTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDigEdgeRefTrigEdge (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetDigPatternStartTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
/* The pattern is text. Its source is read with the call above, as a pattern says little without
   its lines. */
int32 __CFUNC DAQmxGetDigPatternStartTrigPattern (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDigPatternStartTrigWhen (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetDigPatternRefTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDigPatternRefTrigPattern (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetDigPatternRefTrigWhen (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetRefTrigPretrigSamples (TaskHandle taskHandle, uInt32 *data);
/* Changes just the split between samples before and after the trigger; the total stays what the
   timing says. */
int32 __CFUNC DAQmxSetRefTrigPretrigSamples (TaskHandle taskHandle, uInt32 data);
int32 __CFUNC DAQmxResetRefTrigPretrigSamples (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetDigEdgeStartTrigDigFltrTimebaseRate (TaskHandle taskHandle, float64 *data);
/* The rate must be that of the source named in the next setter, as the driver cannot measure it. */
int32 __CFUNC DAQmxSetDigEdgeStartTrigDigFltrTimebaseRate (TaskHandle taskHandle, float64 data);
int32 __CFUNC DAQmxResetDigEdgeStartTrigDigFltrTimebaseRate (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetDigEdgeStartTrigDigFltrTimebaseSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetDigEdgeStartTrigDigFltrTimebaseSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetDigEdgeStartTrigDigFltrTimebaseSrc (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetArmStartTrigType (TaskHandle taskHandle, int32 *data);
/* Set it to a digital edge before source and edge, which belong to that type. */
int32 __CFUNC DAQmxSetArmStartTrigType (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetArmStartTrigType (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetDigEdgeArmStartTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetDigEdgeArmStartTrigSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetDigEdgeArmStartTrigSrc (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetDigEdgeArmStartTrigEdge (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxSetDigEdgeArmStartTrigEdge (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetDigEdgeArmStartTrigEdge (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetPauseTrigType (TaskHandle taskHandle, int32 *data);
/* DAQmx_Val_None switches pausing off. */
int32 __CFUNC DAQmxSetPauseTrigType (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetPauseTrigType (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetDigLvlPauseTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetDigLvlPauseTrigSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetDigLvlPauseTrigSrc (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetDigLvlPauseTrigWhen (TaskHandle taskHandle, int32 *data);
/* Names the level that pauses, so a gate that enables sampling while high needs DAQmx_Val_Low
   here. */
int32 __CFUNC DAQmxSetDigLvlPauseTrigWhen (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetDigLvlPauseTrigWhen (TaskHandle taskHandle);

/* Exported signals */
int32 __CFUNC DAQmxGetExportedStartTrigOutputTerm (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetExportedSampClkOutputTerm (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetExportedAIConvClkOutputTerm (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxGetExportedSampClkOutputBehavior (TaskHandle taskHandle, int32 *data);
/* Takes DAQmx_Val_Pulse or DAQmx_Val_Level; the polarity below applies to pulses. */
int32 __CFUNC DAQmxSetExportedSampClkOutputBehavior (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetExportedSampClkOutputBehavior (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetExportedSampClkPulsePolarity (TaskHandle taskHandle, int32 *data);
/* The receiving task has to sample on the matching edge, or it is off by the width of a pulse. */
int32 __CFUNC DAQmxSetExportedSampClkPulsePolarity (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetExportedSampClkPulsePolarity (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetExportedRdyForXferEventLvlActiveLvl (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxSetExportedRdyForXferEventLvlActiveLvl (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetExportedRdyForXferEventLvlActiveLvl (TaskHandle taskHandle);

/* Reads */
int32 __CFUNC DAQmxGetReadNumChans (TaskHandle taskHandle, uInt32 *data);
int32 __CFUNC DAQmxGetReadChannelsToRead (TaskHandle taskHandle, char *data, uInt32 bufferSize);
/* Changes the layout of the following reads, so the arrays must be sized anew. */
int32 __CFUNC DAQmxSetReadChannelsToRead (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetReadChannelsToRead (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetReadDefaultNumberOfSamplesToRead (TaskHandle taskHandle, uInt32 *data);
int32 __CFUNC DAQmxGetReadReadAllAvailSamp (TaskHandle taskHandle, bool32 *data);
/* The doubled Read in the name comes from the group Read and the attribute ReadAllAvailSamp. */
int32 __CFUNC DAQmxSetReadReadAllAvailSamp (TaskHandle taskHandle, bool32 data);
int32 __CFUNC DAQmxResetReadReadAllAvailSamp (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetReadDigitalLinesBytesPerChan (TaskHandle taskHandle, uInt32 *data);
int32 __CFUNC DAQmxGetLoggingFilePath (TaskHandle taskHandle, char *data, uInt32 bufferSize);
/* Taken up when the task starts; use DAQmxStartNewFile to change the file during a run. */
int32 __CFUNC DAQmxSetLoggingFilePath (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetLoggingFilePath (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetLoggingMode (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxSetLoggingMode (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetLoggingMode (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetLoggingTDMSGroupName (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetLoggingTDMSGroupName (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetLoggingTDMSGroupName (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetLoggingTDMSOperation (TaskHandle taskHandle, int32 *data);
/* Decides what happens to an existing file, so it should be settled together with the path. */
int32 __CFUNC DAQmxSetLoggingTDMSOperation (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetLoggingTDMSOperation (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetLoggingPause (TaskHandle taskHandle, bool32 *data);
int32 __CFUNC DAQmxSetLoggingPause (TaskHandle taskHandle, bool32 data);
int32 __CFUNC DAQmxResetLoggingPause (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetLoggingSampsPerFile (TaskHandle taskHandle, uInt64 *data);
/* A uInt64 per channel. DAQmxErrorLoggingSampsPerFileNotDivisible shows that not all values are
   allowed. */
int32 __CFUNC DAQmxSetLoggingSampsPerFile (TaskHandle taskHandle, uInt64 data);
int32 __CFUNC DAQmxResetLoggingSampsPerFile (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetLoggingFileWriteSize (TaskHandle taskHandle, uInt32 *data);
int32 __CFUNC DAQmxSetLoggingFileWriteSize (TaskHandle taskHandle, uInt32 data);
int32 __CFUNC DAQmxResetLoggingFileWriteSize (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetLoggingFilePreallocationSize (TaskHandle taskHandle, uInt64 *data);
/* Counted in samples, like the file size above, and not in bytes. */
int32 __CFUNC DAQmxSetLoggingFilePreallocationSize (TaskHandle taskHandle, uInt64 data);
int32 __CFUNC DAQmxResetLoggingFilePreallocationSize (TaskHandle taskHandle);

/* Writes */
int32 __CFUNC DAQmxGetWriteNumChans (TaskHandle taskHandle, uInt32 *data);
int32 __CFUNC DAQmxGetWriteRegenMode (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxGetWriteDigitalLinesBytesPerChan (TaskHandle taskHandle, uInt32 *data);

/* Buffers */
int32 __CFUNC DAQmxGetBufOutputBufSize (TaskHandle taskHandle, uInt32 *data);
/* From here the entry points are about the start trigger, the reference clock and the stream
   positions, not just about buffers. */
int32 __CFUNC DAQmxGetStartTrigRetriggerable (TaskHandle taskHandle, bool32 *data);
int32 __CFUNC DAQmxSetStartTrigRetriggerable (TaskHandle taskHandle, bool32 data);
int32 __CFUNC DAQmxResetStartTrigRetriggerable (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetRefClkSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
/* Each device that should run in step gets the same source; the rate has to be given too when the
   driver does not know it. */
int32 __CFUNC DAQmxSetRefClkSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetRefClkSrc (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetRefClkRate (TaskHandle taskHandle, float64 *data);
int32 __CFUNC DAQmxSetRefClkRate (TaskHandle taskHandle, float64 data);
int32 __CFUNC DAQmxResetRefClkRate (TaskHandle taskHandle);
/* 64 bits, to be compared with DAQmxGetReadCurrReadPos for the number of samples waiting. */
int32 __CFUNC DAQmxGetReadTotalSampPerChanAcquired (TaskHandle taskHandle, uInt64 *data);
int32 __CFUNC DAQmxGetReadRelativeTo (TaskHandle taskHandle, int32 *data);
/* Stays set for later reads. After a look at the newest samples, reset it together with the offset
   to return to reading without gaps. */
int32 __CFUNC DAQmxSetReadRelativeTo (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetReadRelativeTo (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetReadOffset (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxSetReadOffset (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetReadOffset (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetReadOverWrite (TaskHandle taskHandle, int32 *data);
/* Overwriting suits displays that need the newest data; recordings should leave it off, so that a
   slow reader is noticed as an error. */
int32 __CFUNC DAQmxSetReadOverWrite (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetReadOverWrite (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetReadCurrReadPos (TaskHandle taskHandle, uInt64 *data);
int32 __CFUNC DAQmxGetReadSleepTime (TaskHandle taskHandle, float64 *data);
/* In seconds, so one millisecond is 0.001. */
int32 __CFUNC DAQmxSetReadSleepTime (TaskHandle taskHandle, float64 data);
int32 __CFUNC DAQmxResetReadSleepTime (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetWriteRelativeTo (TaskHandle taskHandle, int32 *data);
/* Together with the offset it lets a program replace samples in the middle of a waveform that is
   already in the buffer. */
int32 __CFUNC DAQmxSetWriteRelativeTo (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetWriteRelativeTo (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetWriteOffset (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxSetWriteOffset (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetWriteOffset (TaskHandle taskHandle);
/* The position of the next write. Minus the samples generated, it shows how far the program is
   ahead of the output. */
int32 __CFUNC DAQmxGetWriteCurrWritePos (TaskHandle taskHandle, uInt64 *data);
int32 __CFUNC DAQmxGetWriteSleepTime (TaskHandle taskHandle, float64 *data);
int32 __CFUNC DAQmxSetWriteSleepTime (TaskHandle taskHandle, float64 data);
int32 __CFUNC DAQmxResetWriteSleepTime (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetBufInputBufSize (TaskHandle taskHandle, uInt32 *data);
/* Counts samples per channel. The memory needed grows with the number of channels. */
int32 __CFUNC DAQmxSetBufInputBufSize (TaskHandle taskHandle, uInt32 data);
int32 __CFUNC DAQmxResetBufInputBufSize (TaskHandle taskHandle);

/* Scales */
int32 __CFUNC DAQmxGetScaleDescr (const char scaleName[], char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetScaleDescr (const char scaleName[], const char *data);
int32 __CFUNC DAQmxGetScaleScaledUnits (const char scaleName[], char *data, uInt32 bufferSize);
/* A label and no conversion: changing it does not change a number. */
int32 __CFUNC DAQmxSetScaleScaledUnits (const char scaleName[], const char *data);
int32 __CFUNC DAQmxGetScalePreScaledUnits (const char scaleName[], int32 *data);
int32 __CFUNC DAQmxSetScalePreScaledUnits (const char scaleName[], int32 data);
/* There is no setter, as the type is fixed by the create call that made the scale. */
int32 __CFUNC DAQmxGetScaleType (const char scaleName[], int32 *data);
int32 __CFUNC DAQmxGetScaleLinSlope (const char scaleName[], float64 *data);
/* Must not be 0, for the scale has to be reversible. */
int32 __CFUNC DAQmxSetScaleLinSlope (const char scaleName[], float64 data);
int32 __CFUNC DAQmxGetScaleLinYIntercept (const char scaleName[], float64 *data);
int32 __CFUNC DAQmxSetScaleLinYIntercept (const char scaleName[], float64 data);
int32 __CFUNC DAQmxGetScaleMapScaledMax (const char scaleName[], float64 *data);
/* The four map values are set one by one; minimum and maximum of a pair must not become equal on
   the way. */
int32 __CFUNC DAQmxSetScaleMapScaledMax (const char scaleName[], float64 data);
int32 __CFUNC DAQmxGetScaleMapScaledMin (const char scaleName[], float64 *data);
int32 __CFUNC DAQmxSetScaleMapScaledMin (const char scaleName[], float64 data);
int32 __CFUNC DAQmxGetScaleMapPreScaledMax (const char scaleName[], float64 *data);
int32 __CFUNC DAQmxSetScaleMapPreScaledMax (const char scaleName[], float64 data);
int32 __CFUNC DAQmxGetScaleMapPreScaledMin (const char scaleName[], float64 *data);
int32 __CFUNC DAQmxSetScaleMapPreScaledMin (const char scaleName[], float64 data);
int32 __CFUNC DAQmxGetScalePolyForwardCoeff (const char scaleName[], float64 *data, uInt32 arraySizeInElements);
/* arraySizeInElements is the number of coefficients, which is the order plus one. */
int32 __CFUNC DAQmxSetScalePolyForwardCoeff (const char scaleName[], const float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetScalePolyReverseCoeff (const char scaleName[], float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxSetScalePolyReverseCoeff (const char scaleName[], const float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetScaleTableScaledVals (const char scaleName[], float64 *data, uInt32 arraySizeInElements);
/* Has to keep as many entries as the pre-scaled values, so replacing a table by one of another
   length takes care about both arrays. */
int32 __CFUNC DAQmxSetScaleTableScaledVals (const char scaleName[], const float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxGetScaleTablePreScaledVals (const char scaleName[], float64 *data, uInt32 arraySizeInElements);
int32 __CFUNC DAQmxSetScaleTablePreScaledVals (const char scaleName[], const float64 *data, uInt32 arraySizeInElements);

/* Watchdog timers */
int32 __CFUNC DAQmxGetWatchdogTimeout (TaskHandle taskHandle, float64 *data);
/* For the whole task, and the timer counts from the last reset with DAQmxControlWatchdogTask. */
int32 __CFUNC DAQmxSetWatchdogTimeout (TaskHandle taskHandle, float64 data);
int32 __CFUNC DAQmxResetWatchdogTimeout (TaskHandle taskHandle);
/* Needs a running watchdog task, as the state lives in the device and not in the configuration. */
int32 __CFUNC DAQmxGetWatchdogHasExpired (TaskHandle taskHandle, bool32 *data);
int32 __CFUNC DAQmxGetWatchdogExpirTrigType (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxSetWatchdogExpirTrigType (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetWatchdogExpirTrigType (TaskHandle taskHandle);
/* The name has DigEdge before Watchdog, while its ID is DAQmx_Watchdog_DigEdge_ExpirTrig_Src.
   Names cannot be derived from the IDs by rule alone. */
int32 __CFUNC DAQmxGetDigEdgeWatchdogExpirTrigSrc (TaskHandle taskHandle, char *data, uInt32 bufferSize);
int32 __CFUNC DAQmxSetDigEdgeWatchdogExpirTrigSrc (TaskHandle taskHandle, const char *data);
int32 __CFUNC DAQmxResetDigEdgeWatchdogExpirTrigSrc (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetDigEdgeWatchdogExpirTrigEdge (TaskHandle taskHandle, int32 *data);
int32 __CFUNC DAQmxSetDigEdgeWatchdogExpirTrigEdge (TaskHandle taskHandle, int32 data);
int32 __CFUNC DAQmxResetDigEdgeWatchdogExpirTrigEdge (TaskHandle taskHandle);
int32 __CFUNC DAQmxGetWatchdogExpirTrigTrigOnNetworkConnLoss (TaskHandle taskHandle, bool32 *data);
/* Keep the doubled Trig: programs and binding tools find the function by this exact name. */
int32 __CFUNC DAQmxSetWatchdogExpirTrigTrigOnNetworkConnLoss (TaskHandle taskHandle, bool32 data);
int32 __CFUNC DAQmxResetWatchdogExpirTrigTrigOnNetworkConnLoss (TaskHandle taskHandle);

/* Watchdog expiration states, by line */
int32 __CFUNC DAQmxGetWatchdogDOExpirState (TaskHandle taskHandle, const char lines[], int32 *data);
/* Changes the state for the named lines and leaves the other lines of the task alone. */
int32 __CFUNC DAQmxSetWatchdogDOExpirState (TaskHandle taskHandle, const char lines[], int32 data);
int32 __CFUNC DAQmxResetWatchdogDOExpirState (TaskHandle taskHandle, const char lines[]);

/* Saved tasks */
int32 __CFUNC DAQmxGetPersistedTaskAuthor (const char taskName[], char *data, uInt32 bufferSize);
/* The flags tell what the person who saved the entry allowed in interactive tools; they are set
   through the options of the save call. */
int32 __CFUNC DAQmxGetPersistedTaskAllowInteractiveEditing (const char taskName[], bool32 *data);
int32 __CFUNC DAQmxGetPersistedTaskAllowInteractiveDeletion (const char taskName[], bool32 *data);

/* Saved global channels */
int32 __CFUNC DAQmxGetPersistedChanAuthor (const char channel[], char *data, uInt32 bufferSize);
/* channel is the name under which the channel was saved, not a physical channel. */
int32 __CFUNC DAQmxGetPersistedChanAllowInteractiveEditing (const char channel[], bool32 *data);
int32 __CFUNC DAQmxGetPersistedChanAllowInteractiveDeletion (const char channel[], bool32 *data);

/* Saved scales */
int32 __CFUNC DAQmxGetPersistedScaleAuthor (const char scaleName[], char *data, uInt32 bufferSize);
/* Answers for a saved scale, so a scale that was created in the program but not saved has no such
   flag. */
int32 __CFUNC DAQmxGetPersistedScaleAllowInteractiveEditing (const char scaleName[], bool32 *data);
int32 __CFUNC DAQmxGetPersistedScaleAllowInteractiveDeletion (const char scaleName[], bool32 *data);

#ifdef __cplusplus
}
#endif

/* clang-format on */

#endif
