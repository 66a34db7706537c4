/*
 * NI-DAQmx C API as the daqstack adaptor uses it: the functions, their parameter lists and
 * types, the constants and the status codes. libnidaqmx (our simulated driver) implements every
 * declaration; the same declarations link against the vendor's driver for Linux.
 *
 * Every function may be called from any thread. Every function answers a status: 0 success,
 * a positive value a warning, a negative value an error (DAQmxError... below).
 */
#ifndef DAQSTACK_NIDAQMX_H
#define DAQSTACK_NIDAQMX_H

#ifdef __cplusplus
extern "C" {
#endif

typedef signed char int8;
typedef unsigned char uInt8;
typedef signed short int16;
typedef unsigned short uInt16;
typedef signed int int32;
typedef unsigned int uInt32;
typedef float float32;
typedef double float64;
typedef signed long long int64;
typedef unsigned long long uInt64;
typedef uInt32 bool32;
typedef void* TaskHandle;

/* Event callbacks: called from the driver's notifier thread (or DAQmxSimAdvanceClock's caller
 * on the simulator's manual clock), never two of one task at a time. The return value is
 * ignored. */
typedef int32 (*DAQmxEveryNSamplesEventCallbackPtr)(TaskHandle taskHandle,
                                                    int32 everyNsamplesEventType, uInt32 nSamples,
                                                    void* callbackData);
typedef int32 (*DAQmxDoneEventCallbackPtr)(TaskHandle taskHandle, int32 status, void* callbackData);
typedef int32 (*DAQmxSignalEventCallbackPtr)(TaskHandle taskHandle, int32 signalID,
                                             void* callbackData);

/* ---- Values ------------------------------------------------------------------------------- */

#define DAQmx_Val_Auto (-1)
#define DAQmx_Val_WaitInfinitely (-1.0)
#define DAQmx_Val_Default (-1)

/* Edges, also the analog trigger slope */
#define DAQmx_Val_Rising 10280
#define DAQmx_Val_Falling 10171

/* Coupling */
#define DAQmx_Val_AC 10045
#define DAQmx_Val_DC 10050
#define DAQmx_Val_GND 10066

/* Terminal configuration */
#define DAQmx_Val_Cfg_Default (-1)
#define DAQmx_Val_RSE 10083
#define DAQmx_Val_NRSE 10078
#define DAQmx_Val_Diff 10106
#define DAQmx_Val_PseudoDiff 12529

/* Units, measurement and output types, channel types */
#define DAQmx_Val_Volts 10348
#define DAQmx_Val_Voltage 10322
#define DAQmx_Val_AI 10100
#define DAQmx_Val_AO 10102
#define DAQmx_Val_DI 10151
#define DAQmx_Val_DO 10153
#define DAQmx_Val_FromCustomScale 10065

/* Sample mode */
#define DAQmx_Val_FiniteSamps 10178
#define DAQmx_Val_ContSamps 10123
#define DAQmx_Val_HWTimedSinglePoint 12522

/* Sample timing type */
#define DAQmx_Val_SampClk 10388
#define DAQmx_Val_Handshake 10389
#define DAQmx_Val_OnDemand 10390
#define DAQmx_Val_Implicit 10451
#define DAQmx_Val_ChangeDetection 12504

/* Start trigger type */
#define DAQmx_Val_None 10230
#define DAQmx_Val_DigEdge 10150
#define DAQmx_Val_AnlgEdge 10099
#define DAQmx_Val_AnlgWin 10103
#define DAQmx_Val_DigPattern 10398

/* Analog window trigger condition */
#define DAQmx_Val_EnteringWin 10163
#define DAQmx_Val_LeavingWin 10208

/* Write regeneration mode */
#define DAQmx_Val_AllowRegen 10097
#define DAQmx_Val_DoNotAllowRegen 10158

/* AO idle output behaviour */
#define DAQmx_Val_ZeroVolts 12526
#define DAQmx_Val_HighImpedance 12527
#define DAQmx_Val_MaintainExistingValue 12528

/* AO resolution units */
#define DAQmx_Val_Bits 10109

/* ADC timing mode */
#define DAQmx_Val_HighResolution 10195
#define DAQmx_Val_HighSpeed 14712
#define DAQmx_Val_Best50HzRejection 14713
#define DAQmx_Val_Best60HzRejection 14714
#define DAQmx_Val_Automatic 16097

/* Auto-zero mode (also DAQmx_Val_None) */
#define DAQmx_Val_Once 10244
#define DAQmx_Val_EverySample 10164

/* Task control actions */
#define DAQmx_Val_Task_Start 0
#define DAQmx_Val_Task_Stop 1
#define DAQmx_Val_Task_Verify 2
#define DAQmx_Val_Task_Commit 3
#define DAQmx_Val_Task_Reserve 4
#define DAQmx_Val_Task_Unreserve 5
#define DAQmx_Val_Task_Abort 6

/* Fill mode and data layout */
#define DAQmx_Val_GroupByChannel 0
#define DAQmx_Val_GroupByScanNumber 1

/* Digital line grouping */
#define DAQmx_Val_ChanPerLine 0
#define DAQmx_Val_ChanForAllLines 1

/* Product categories */
#define DAQmx_Val_MSeriesDAQ 14643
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
#define DAQmx_Val_CompactDAQChassis 14658
#define DAQmx_Val_CSeriesModule 14659
#define DAQmx_Val_SCXIModule 14660
#define DAQmx_Val_NIELVIS 14755
#define DAQmx_Val_NetworkDAQ 14829
#define DAQmx_Val_Unknown 12588

/* Events */
#define DAQmx_Val_Acquired_Into_Buffer 1
#define DAQmx_Val_Transferred_From_Buffer 2
#define DAQmx_Val_SampleClock 12487

/* Signals to export */
#define DAQmx_Val_AIConvertClock 12484
#define DAQmx_Val_StartTrigger 12491
#define DAQmx_Val_DoNotInvertPolarity 0
#define DAQmx_Val_InvertPolarity 1
#define DAQmx_Val_SampleCompleteEvent 12530

/* Bus types */
#define DAQmx_Val_PCI 12582
#define DAQmx_Val_PCIe 13612
#define DAQmx_Val_PXI 12583
#define DAQmx_Val_PXIe 14706
#define DAQmx_Val_USB 12586
#define DAQmx_Val_CompactDAQ 14637
#define DAQmx_Val_TCPIP 14828

/* ---- Attribute IDs, for the DAQmxGet/Set/Reset...Attribute calls ---------------------------- */

/* System */
#define DAQmx_Sys_DevNames 0x193B
#define DAQmx_Sys_NIDAQMajorVersion 0x1272
#define DAQmx_Sys_NIDAQMinorVersion 0x1923
#define DAQmx_Sys_NIDAQUpdateVersion 0x2F22
#define DAQmx_Sys_GlobalChans 0x1265
#define DAQmx_Sys_Scales 0x1266
#define DAQmx_Sys_Tasks 0x1267

/* Device */
#define DAQmx_Dev_ProductType 0x0631
#define DAQmx_Dev_ProductNum 0x231D
#define DAQmx_Dev_SerialNum 0x0632
#define DAQmx_Dev_IsSimulated 0x22CA
#define DAQmx_Dev_ProductCategory 0x29A9
#define DAQmx_Dev_BusType 0x2326
#define DAQmx_Dev_NumDMAChans 0x233C
#define DAQmx_Dev_AI_PhysicalChans 0x231E
#define DAQmx_Dev_AO_PhysicalChans 0x231F
#define DAQmx_Dev_DI_Lines 0x2320
#define DAQmx_Dev_DI_Ports 0x2321
#define DAQmx_Dev_DO_Lines 0x2322
#define DAQmx_Dev_DO_Ports 0x2323
#define DAQmx_Dev_CI_PhysicalChans 0x2324
#define DAQmx_Dev_CO_PhysicalChans 0x2325
#define DAQmx_Dev_Terminals 0x2A40
#define DAQmx_Dev_AnlgTrigSupported 0x2984
#define DAQmx_Dev_DigTrigSupported 0x2985
#define DAQmx_Dev_AI_MaxSingleChanRate 0x298C
#define DAQmx_Dev_AI_MaxMultiChanRate 0x298D
#define DAQmx_Dev_AI_MinRate 0x298E
#define DAQmx_Dev_AI_SimultaneousSamplingSupported 0x298F
#define DAQmx_Dev_AI_VoltageRngs 0x2990
#define DAQmx_Dev_AI_Couplings 0x2994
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
#define DAQmx_SelfCal_LastTemp 0x1864
#define DAQmx_ExtCal_RecommendedInterval 0x1868
#define DAQmx_ExtCal_LastTemp 0x1867
#define DAQmx_Cal_UserDefinedInfo 0x1861
#define DAQmx_Cal_UserDefinedInfo_MaxSize 0x191C
#define DAQmx_Cal_DevTemp 0x223B

/* Physical channel */
#define DAQmx_PhysicalChan_AI_TermCfgs 0x2342
#define DAQmx_PhysicalChan_AI_MeasTypes 0x2FD7
#define DAQmx_PhysicalChan_AI_InputSrcs 0x2FD8
#define DAQmx_PhysicalChan_AO_TermCfgs 0x29A3
#define DAQmx_PhysicalChan_AO_OutputTypes 0x2FD9
#define DAQmx_PhysicalChan_DI_PortWidth 0x29A4
#define DAQmx_PhysicalChan_DI_SampClkSupported 0x29A5
#define DAQmx_PhysicalChan_DI_ChangeDetectSupported 0x29A6
#define DAQmx_PhysicalChan_DI_SampModes 0x2FE0
#define DAQmx_PhysicalChan_DO_PortWidth 0x29A7
#define DAQmx_PhysicalChan_DO_SampClkSupported 0x29A8
#define DAQmx_PhysicalChan_DO_SampModes 0x2FE1

/* Task */
#define DAQmx_Task_Name 0x1276
#define DAQmx_Task_Channels 0x1273
#define DAQmx_Task_NumChans 0x2181
#define DAQmx_Task_Devices 0x230E
#define DAQmx_Task_NumDevices 0x29BA

/* Channel */
#define DAQmx_ChanType 0x187F
#define DAQmx_PhysicalChanName 0x18F5
#define DAQmx_ChanDescr 0x1926
#define DAQmx_ChanIsGlobal 0x2304
#define DAQmx_AI_Max 0x17DD
#define DAQmx_AI_Min 0x17DE
#define DAQmx_AI_Rng_High 0x1815
#define DAQmx_AI_Rng_Low 0x1816
#define DAQmx_AI_TermCfg 0x1097
#define DAQmx_AI_Coupling 0x0064
#define DAQmx_AI_Resolution 0x1765
#define DAQmx_AI_ResolutionUnits 0x1764
#define DAQmx_AI_MeasType 0x0695
#define DAQmx_AI_Voltage_Units 0x1094
#define DAQmx_AI_ADCTimingMode 0x29F9
#define DAQmx_AI_AutoZeroMode 0x1760
#define DAQmx_AI_CustomScaleName 0x17E0
#define DAQmx_AI_RawSampSize 0x22DA
#define DAQmx_AO_Max 0x1186
#define DAQmx_AO_Min 0x1187
#define DAQmx_AO_DAC_Rng_High 0x182E
#define DAQmx_AO_DAC_Rng_Low 0x182D
#define DAQmx_AO_Resolution 0x182C
#define DAQmx_AO_ResolutionUnits 0x182B
#define DAQmx_AO_OutputType 0x1108
#define DAQmx_AO_Voltage_Units 0x1184
#define DAQmx_AO_TermCfg 0x188E
#define DAQmx_AO_IdleOutputBehavior 0x2240
#define DAQmx_DI_NumLines 0x2178
#define DAQmx_DO_NumLines 0x2179

/* Timing */
#define DAQmx_SampTimingType 0x1347
#define DAQmx_SampQuant_SampMode 0x1300
#define DAQmx_SampQuant_SampPerChan 0x1310
#define DAQmx_SampClk_Rate 0x1344
#define DAQmx_SampClk_MaxRate 0x22C8
#define DAQmx_SampClk_Src 0x1852
#define DAQmx_SampClk_ActiveEdge 0x1301
#define DAQmx_AI_Conv_Rate 0x1848
#define DAQmx_AI_Conv_MaxRate 0x22C9
#define DAQmx_AI_Conv_Src 0x1502
#define DAQmx_SampClk_TimebaseDiv 0x18EB
#define DAQmx_AO_SimultaneousAOEnable 0x21A0

/* Triggers */
#define DAQmx_StartTrig_Type 0x1393
#define DAQmx_DigEdge_StartTrig_Src 0x1407
#define DAQmx_DigEdge_StartTrig_Edge 0x1404
#define DAQmx_AnlgEdge_StartTrig_Src 0x1398
#define DAQmx_AnlgEdge_StartTrig_Slope 0x1397
#define DAQmx_AnlgEdge_StartTrig_Lvl 0x1396
#define DAQmx_AnlgEdge_StartTrig_Hyst 0x1395
#define DAQmx_AnlgWin_StartTrig_Src 0x1400
#define DAQmx_AnlgWin_StartTrig_When 0x1401
#define DAQmx_AnlgWin_StartTrig_Top 0x1403
#define DAQmx_AnlgWin_StartTrig_Btm 0x1402
#define DAQmx_RefTrig_Type 0x1419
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
#define DAQmx_DigEdge_StartTrig_DigFltr_TimebaseSrc 0x2225
#define DAQmx_DigEdge_StartTrig_DigFltr_TimebaseRate 0x2226

/* Exported signals */
#define DAQmx_Exported_StartTrig_OutputTerm 0x0584
#define DAQmx_Exported_SampClk_OutputTerm 0x1663
#define DAQmx_Exported_AIConvClk_OutputTerm 0x1687

/* Read, write and buffer */
#define DAQmx_Read_AvailSampPerChan 0x1223
#define DAQmx_Read_TotalSampPerChanAcquired 0x192A
#define DAQmx_Read_NumChans 0x217B
#define DAQmx_Read_AutoStart 0x1826
#define DAQmx_Read_ChannelsToRead 0x1823
#define DAQmx_Read_ReadAllAvailSamp 0x1215
#define DAQmx_Read_DigitalLines_BytesPerChan 0x217C
#define DAQmx_Write_DigitalLines_BytesPerChan 0x217F
#define DAQmx_Read_DefaultNumberOfSamplesToRead 0x31E8
#define DAQmx_Write_SpaceAvail 0x1460
#define DAQmx_Write_TotalSampPerChanGenerated 0x192B
#define DAQmx_Write_RegenMode 0x1453
#define DAQmx_Write_NumChans 0x217E
#define DAQmx_Buf_Input_BufSize 0x186C
#define DAQmx_Buf_Output_BufSize 0x186D

/* ---- Status codes ------------------------------------------------------------------------- */

#define DAQmxSuccess 0

#define DAQmxErrorInvalidAttributeValue (-200077)
#define DAQmxErrorMinNotLessThanMax (-200082)
#define DAQmxErrorInvalidTask (-200088)
#define DAQmxErrorDuplicateTask (-200089)
#define DAQmxErrorAnalogTrigChanNotFirstInScanList (-200131)
#define DAQmxErrorAnalogTrigChanNotFirstInScanListForDevice (-201102)
#define DAQmxErrorPhysicalChanDoesNotExist (-200170)
#define DAQmxErrorInvalidDeviceID (-200220)
#define DAQmxErrorBufferTooSmallForString (-200228)
#define DAQmxErrorReadBufferTooSmall (-200229)
#define DAQmxErrorSamplesNoLongerAvailable (-200279)
#define DAQmxErrorSamplesWillNeverBeAvailable (-200278)
#define DAQmxErrorSamplesNotYetAvailable (-200284)
#define DAQmxErrorSamplesWillNeverBeGenerated (-200288)
#define DAQmxErrorGenStoppedToPreventRegenOfOldSamples (-200290)
#define DAQmxErrorSamplesCanNotYetBeWritten (-200292)
#define DAQmxErrorNotEnoughSampsWrittenForInitialXferRqstCondition (-200294)
#define DAQmxErrorSampClkRateTooLow (-200331)
#define DAQmxErrorAttributeNotSupportedInTaskContext (-200452)
#define DAQmxErrorAttrNotSupportedForNonBufferedOutput (-200454)
#define DAQmxErrorWriteBufferEmptyAtStart (-200462)
#define DAQmxErrorReadNotRunningAndNoAutoStart (-200473)
#define DAQmxErrorOperationTimedOut (-200474)
#define DAQmxErrorNoChansInTask (-200478)
#define DAQmxErrorCannotPerformOpWhenTaskRunning (-200479)
#define DAQmxErrorChanNotInTask (-200486)
#define DAQmxErrorChanAlreadyInTask (-200489)
#define DAQmxErrorPropertyNotSettableWhenTaskRunning (-200557)
#define DAQmxErrorChanTypeMismatchForTask (-200559)
#define DAQmxErrorWaitUntilDoneTimedOut (-200560)
#define DAQmxErrorNULLPtr (-200604)
#define DAQmxErrorOnboardMemUnderflowVariant (-200621)
#define DAQmxErrorOnboardMemUnderflow (-200016)
#define DAQmxErrorDACUnderflow (-200018)
#define DAQmxErrorOnDemandNotSupportedForAI (-200757)
#define DAQmxErrorOnDemandNotSupportedForAO (-200758)
#define DAQmxErrorDeviceCannotBeAccessed (-201003)
#define DAQmxErrorRouteSourceNotFound (-89120)
#define DAQmxErrorRouteDestinationNotFound (-89121)
#define DAQmxErrorResourcesInUseForRoute (-89137)
#define DAQmxErrorDeviceResetExternally (-88709)
#define DAQmxErrorResourceReserved (-50103)
#define DAQmxErrorPALMemoryFull (-50352)
#define DAQmxErrorPALSoftwareFault (-50150)
#define DAQmxErrorSingleChanReadMultiChanTask (-200523)
#define DAQmxErrorSingleChanWriteMultiChanTask (-200524)
#define DAQmxErrorAttrNotSupported (-200197)
#define DAQmxErrorOperationDoesNotSupportDeviceContext (-201118)
#define DAQmxErrorTrigWhenOnDemandSampTiming (-200262)
#define DAQmxErrorMismatchedInputArraySizes (-200672)
#define DAQmxErrorEveryNSampsAcqIntoBufferEventNotSupportedByDevice (-200981)
#define DAQmxErrorEveryNSampsTransferredFromBufferEventNotSupportedByDevice (-200980)
#define DAQmxErrorEveryNSampsAcqIntoBufferEventAlreadyRegistered (-200966)
#define DAQmxErrorEveryNSampsTransferredFromBufferEventAlreadyRegistered (-200967)
#define DAQmxErrorDoneEventAlreadyRegistered (-200950)
#define DAQmxErrorSignalEventAlreadyRegistered (-200949)
#define DAQmxErrorSignalEventTypeNotSupportedByChanTypesOrDevices (-200987)
#define DAQmxErrorCannotRegisterEventWhileTaskIsRunning (-200960)
#define DAQmxErrorCannotUnregisterEventWhileTaskIsRunning (-200986)
#define DAQmxErrorWriteBufferTooSmall (-200609)

#define DAQmxWarningADCOverloaded 200005
#define DAQmxWarningStoppedBeforeDone 200010
#define DAQmxWarningRateViolatesSettlingTime 200011
#define DAQmxWarningPossibleGlitchDuringWrite 200015
#define DAQmxWarningRateCoercedToMinimum 200017
#define DAQmxWarningSampValCoercedToMax 200021
#define DAQmxWarningSampValCoercedToMin 200022
#define DAQmxWarningClockRateCoercedToMinimum 200027
#define DAQmxWarningStringTruncated 200026

/* ---- Errors ------------------------------------------------------------------------------- */

/* A NULL buffer (or size 0) answers the size needed, terminator included. */
int32 DAQmxGetExtendedErrorInfo(char errorString[], uInt32 bufferSize);
int32 DAQmxGetErrorString(int32 errorCode, char errorString[], uInt32 bufferSize);

/* ---- Attributes by ID ------------------------------------------------------------------------
 * The value's type is the attribute's. A getter takes a pointer to it; for a string or an array
 * the buffer's size (in characters or elements) follows, and size 0 answers the size needed. A
 * setter takes the value itself (a bool32 for a bool, a const char* for a string). An attribute
 * the device or task does not have answers DAQmxErrorAttrNotSupported (system, devices and
 * physical channels) or DAQmxErrorAttributeNotSupportedInTaskContext (tasks).
 */
int32 DAQmxGetSystemInfoAttribute(int32 attribute, void* value, ...);
int32 DAQmxGetDeviceAttribute(const char device[], int32 attribute, void* value, ...);
int32 DAQmxGetPhysicalChanAttribute(const char physicalChannel[], int32 attribute, void* value,
                                    ...);
int32 DAQmxGetCalInfoAttribute(const char deviceName[], int32 attribute, void* value, ...);
int32 DAQmxSetCalInfoAttribute(const char deviceName[], int32 attribute, ...);
int32 DAQmxGetTaskAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...);
int32 DAQmxGetChanAttribute(TaskHandle taskHandle, const char channel[], int32 attribute,
                            void* value, ...);
int32 DAQmxSetChanAttribute(TaskHandle taskHandle, const char channel[], int32 attribute, ...);
int32 DAQmxResetChanAttribute(TaskHandle taskHandle, const char channel[], int32 attribute);
int32 DAQmxGetTimingAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...);
int32 DAQmxSetTimingAttribute(TaskHandle taskHandle, int32 attribute, ...);
int32 DAQmxResetTimingAttribute(TaskHandle taskHandle, int32 attribute);
int32 DAQmxGetTimingAttributeEx(TaskHandle taskHandle, const char deviceNames[], int32 attribute,
                                void* value, ...);
int32 DAQmxSetTimingAttributeEx(TaskHandle taskHandle, const char deviceNames[], int32 attribute,
                                ...);
int32 DAQmxResetTimingAttributeEx(TaskHandle taskHandle, const char deviceNames[], int32 attribute);
int32 DAQmxGetTrigAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...);
int32 DAQmxSetTrigAttribute(TaskHandle taskHandle, int32 attribute, ...);
int32 DAQmxResetTrigAttribute(TaskHandle taskHandle, int32 attribute);
int32 DAQmxGetExportedSignalAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...);
int32 DAQmxSetExportedSignalAttribute(TaskHandle taskHandle, int32 attribute, ...);
int32 DAQmxResetExportedSignalAttribute(TaskHandle taskHandle, int32 attribute);
int32 DAQmxGetReadAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...);
int32 DAQmxSetReadAttribute(TaskHandle taskHandle, int32 attribute, ...);
int32 DAQmxResetReadAttribute(TaskHandle taskHandle, int32 attribute);
int32 DAQmxGetWriteAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...);
int32 DAQmxSetWriteAttribute(TaskHandle taskHandle, int32 attribute, ...);
int32 DAQmxResetWriteAttribute(TaskHandle taskHandle, int32 attribute);
int32 DAQmxGetBufferAttribute(TaskHandle taskHandle, int32 attribute, void* value, ...);
int32 DAQmxSetBufferAttribute(TaskHandle taskHandle, int32 attribute, ...);
int32 DAQmxResetBufferAttribute(TaskHandle taskHandle, int32 attribute);

/* The channels the calling thread's last create call made, as a list of names. */
int32 DAQmxInternalGetLastCreatedChan(char value[], uInt32 size);

/* ---- System and devices ------------------------------------------------------------------- */

int32 DAQmxGetSysDevNames(char* data, uInt32 bufferSize);
int32 DAQmxGetSysNIDAQMajorVersion(uInt32* data);
int32 DAQmxGetSysNIDAQMinorVersion(uInt32* data);
int32 DAQmxGetDevProductType(const char device[], char* data, uInt32 bufferSize);
int32 DAQmxGetDevProductCategory(const char device[], int32* data);
int32 DAQmxGetDevIsSimulated(const char device[], bool32* data);
int32 DAQmxGetDevAnlgTrigSupported(const char device[], bool32* data);
int32 DAQmxResetDevice(const char deviceName[]);
/* A simulated device has nothing to calibrate: these succeed where the device family has them. */
int32 DAQmxDeviceSupportsCal(const char deviceName[], bool32* calSupported);
int32 DAQmxSelfCal(const char deviceName[]);
int32 DAQmxGetSelfCalLastDateAndTime(const char deviceName[], uInt32* year, uInt32* month,
                                     uInt32* day, uInt32* hour, uInt32* minute);
int32 DAQmxGetExtCalLastDateAndTime(const char deviceName[], uInt32* year, uInt32* month,
                                    uInt32* day, uInt32* hour, uInt32* minute);
int32 DAQmxSelfTestDevice(const char deviceName[]);
int32 DAQmxRestoreLastExtCalConst(const char deviceName[]);

/* ---- Tasks -------------------------------------------------------------------------------- */

int32 DAQmxCreateTask(const char taskName[], TaskHandle* taskHandle);
int32 DAQmxClearTask(TaskHandle taskHandle);
int32 DAQmxStartTask(TaskHandle taskHandle);
int32 DAQmxStopTask(TaskHandle taskHandle);
int32 DAQmxTaskControl(TaskHandle taskHandle, int32 action);
int32 DAQmxIsTaskDone(TaskHandle taskHandle, bool32* isTaskDone);
/* DAQmxErrorWaitUntilDoneTimedOut once timeToWait seconds pass (-1: no limit). */
int32 DAQmxWaitUntilTaskDone(TaskHandle taskHandle, float64 timeToWait);

/* ---- Channels ----------------------------------------------------------------------------- */

int32 DAQmxCreateAIVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                               const char nameToAssignToChannel[], int32 terminalConfig,
                               float64 minVal, float64 maxVal, int32 units,
                               const char customScaleName[]);
int32 DAQmxCreateAOVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                               const char nameToAssignToChannel[], float64 minVal, float64 maxVal,
                               int32 units, const char customScaleName[]);
int32 DAQmxCreateDIChan(TaskHandle taskHandle, const char lines[], const char nameToAssignToLines[],
                        int32 lineGrouping);
int32 DAQmxCreateDOChan(TaskHandle taskHandle, const char lines[], const char nameToAssignToLines[],
                        int32 lineGrouping);

/* AI channel attributes */
int32 DAQmxGetAIMax(TaskHandle taskHandle, const char channel[], float64* data);
int32 DAQmxSetAIMax(TaskHandle taskHandle, const char channel[], float64 data);
int32 DAQmxGetAIMin(TaskHandle taskHandle, const char channel[], float64* data);
int32 DAQmxSetAIMin(TaskHandle taskHandle, const char channel[], float64 data);
int32 DAQmxGetAITermCfg(TaskHandle taskHandle, const char channel[], int32* data);
int32 DAQmxSetAITermCfg(TaskHandle taskHandle, const char channel[], int32 data);
int32 DAQmxGetAICoupling(TaskHandle taskHandle, const char channel[], int32* data);
int32 DAQmxSetAICoupling(TaskHandle taskHandle, const char channel[], int32 data);
int32 DAQmxGetAIResolution(TaskHandle taskHandle, const char channel[], float64* data);
int32 DAQmxSetAIADCTimingMode(TaskHandle taskHandle, const char channel[], int32 data);
int32 DAQmxSetAIAutoZeroMode(TaskHandle taskHandle, const char channel[], int32 data);

/* AO channel attributes */
int32 DAQmxGetAOMax(TaskHandle taskHandle, const char channel[], float64* data);
int32 DAQmxSetAOMax(TaskHandle taskHandle, const char channel[], float64 data);
int32 DAQmxGetAOMin(TaskHandle taskHandle, const char channel[], float64* data);
int32 DAQmxSetAOMin(TaskHandle taskHandle, const char channel[], float64 data);
int32 DAQmxGetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64* data);
int32 DAQmxSetAODACRngHigh(TaskHandle taskHandle, const char channel[], float64 data);
int32 DAQmxGetAODACRngLow(TaskHandle taskHandle, const char channel[], float64* data);
int32 DAQmxSetAODACRngLow(TaskHandle taskHandle, const char channel[], float64 data);
int32 DAQmxGetAOResolution(TaskHandle taskHandle, const char channel[], float64* data);
int32 DAQmxGetAOResolutionUnits(TaskHandle taskHandle, const char channel[], int32* data);
int32 DAQmxGetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[], int32* data);
int32 DAQmxSetAOIdleOutputBehavior(TaskHandle taskHandle, const char channel[], int32 data);
int32 DAQmxResetAODataXferMech(TaskHandle taskHandle, const char channel[]);

/* ---- Timing ------------------------------------------------------------------------------- */

int32 DAQmxCfgSampClkTiming(TaskHandle taskHandle, const char source[], float64 rate,
                            int32 activeEdge, int32 sampleMode, uInt64 sampsPerChan);
/* Counters' timing; the simulated devices have none (DAQmxErrorInvalidAttributeValue). */
int32 DAQmxCfgImplicitTiming(TaskHandle taskHandle, int32 sampleMode, uInt64 sampsPerChan);
int32 DAQmxGetSampTimingType(TaskHandle taskHandle, int32* data);
int32 DAQmxSetSampTimingType(TaskHandle taskHandle, int32 data);
int32 DAQmxResetSampTimingType(TaskHandle taskHandle);
int32 DAQmxGetSampClkRate(TaskHandle taskHandle, float64* data);
int32 DAQmxSetSampClkRate(TaskHandle taskHandle, float64 data);
int32 DAQmxGetSampClkMaxRate(TaskHandle taskHandle, float64* data);

int32 DAQmxGetAIConvRate(TaskHandle taskHandle, float64* data);
int32 DAQmxSetAIConvRate(TaskHandle taskHandle, float64 data);
int32 DAQmxResetAIConvRate(TaskHandle taskHandle);
int32 DAQmxGetAIConvMaxRate(TaskHandle taskHandle, float64* data);
int32 DAQmxSetAIConvSrc(TaskHandle taskHandle, const char* data);
int32 DAQmxResetAIConvSrc(TaskHandle taskHandle);
int32 DAQmxGetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[], float64* data);
int32 DAQmxSetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[], float64 data);
int32 DAQmxResetAIConvRateEx(TaskHandle taskHandle, const char deviceNames[]);
int32 DAQmxGetAIConvMaxRateEx(TaskHandle taskHandle, const char deviceNames[], float64* data);
int32 DAQmxSetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[], const char* data);
int32 DAQmxResetAIConvSrcEx(TaskHandle taskHandle, const char deviceNames[]);

/* ---- Triggers ----------------------------------------------------------------------------- */

int32 DAQmxGetStartTrigType(TaskHandle taskHandle, int32* data);
int32 DAQmxSetStartTrigType(TaskHandle taskHandle, int32 data);
int32 DAQmxDisableStartTrig(TaskHandle taskHandle);
int32 DAQmxCfgDigEdgeStartTrig(TaskHandle taskHandle, const char triggerSource[],
                               int32 triggerEdge);
int32 DAQmxCfgAnlgEdgeStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                int32 triggerSlope, float64 triggerLevel);
int32 DAQmxCfgAnlgWindowStartTrig(TaskHandle taskHandle, const char triggerSource[],
                                  int32 triggerWhen, float64 windowTop, float64 windowBottom);
/* Reference triggers: finite AI tasks only; the acquisition keeps pretriggerSamples before the
 * trigger and ends with the rest of its samples after it. */
int32 DAQmxCfgAnlgEdgeRefTrig(TaskHandle taskHandle, const char triggerSource[], int32 triggerSlope,
                              float64 triggerLevel, uInt32 pretriggerSamples);
int32 DAQmxCfgAnlgWindowRefTrig(TaskHandle taskHandle, const char triggerSource[],
                                int32 triggerWhen, float64 windowTop, float64 windowBottom,
                                uInt32 pretriggerSamples);
int32 DAQmxCfgDigEdgeRefTrig(TaskHandle taskHandle, const char triggerSource[], int32 triggerEdge,
                             uInt32 pretriggerSamples);
int32 DAQmxDisableRefTrig(TaskHandle taskHandle);
int32 DAQmxSetDigEdgeStartTrigSrc(TaskHandle taskHandle, const char* data);
int32 DAQmxSetDigEdgeStartTrigEdge(TaskHandle taskHandle, int32 data);
int32 DAQmxSetAnlgEdgeStartTrigSrc(TaskHandle taskHandle, const char* data);
int32 DAQmxSetAnlgEdgeStartTrigSlope(TaskHandle taskHandle, int32 data);
int32 DAQmxSetAnlgEdgeStartTrigLvl(TaskHandle taskHandle, float64 data);
int32 DAQmxSetAnlgEdgeStartTrigHyst(TaskHandle taskHandle, float64 data);
int32 DAQmxSetAnlgWinStartTrigSrc(TaskHandle taskHandle, const char* data);
int32 DAQmxSetAnlgWinStartTrigWhen(TaskHandle taskHandle, int32 data);
int32 DAQmxSetAnlgWinStartTrigTop(TaskHandle taskHandle, float64 data);
int32 DAQmxSetAnlgWinStartTrigBtm(TaskHandle taskHandle, float64 data);

/* ---- Exported signals --------------------------------------------------------------------- */

int32 DAQmxSetExportedStartTrigOutputTerm(TaskHandle taskHandle, const char* data);
int32 DAQmxResetExportedStartTrigOutputTerm(TaskHandle taskHandle);
int32 DAQmxSetExportedSampClkOutputTerm(TaskHandle taskHandle, const char* data);
int32 DAQmxResetExportedSampClkOutputTerm(TaskHandle taskHandle);
int32 DAQmxSetExportedAIConvClkOutputTerm(TaskHandle taskHandle, const char* data);
int32 DAQmxResetExportedAIConvClkOutputTerm(TaskHandle taskHandle);
/* signalID: DAQmx_Val_StartTrigger, DAQmx_Val_SampleClock or DAQmx_Val_AIConvertClock. */
int32 DAQmxExportSignal(TaskHandle taskHandle, int32 signalID, const char outputTerminal[]);

/* ---- Routes between terminals ------------------------------------------------------------- */

/* signalModifiers: DAQmx_Val_DoNotInvertPolarity (the simulated devices invert no route). */
int32 DAQmxConnectTerms(const char sourceTerminal[], const char destinationTerminal[],
                        int32 signalModifiers);
int32 DAQmxDisconnectTerms(const char sourceTerminal[], const char destinationTerminal[]);

/* ---- Buffers and streams ------------------------------------------------------------------ */

int32 DAQmxGetReadAvailSampPerChan(TaskHandle taskHandle, uInt32* data);
int32 DAQmxSetBufOutputBufSize(TaskHandle taskHandle, uInt32 data);
int32 DAQmxResetBufOutputBufSize(TaskHandle taskHandle);
int32 DAQmxSetWriteRegenMode(TaskHandle taskHandle, int32 data);
int32 DAQmxGetWriteSpaceAvail(TaskHandle taskHandle, uInt32* data);
int32 DAQmxGetWriteTotalSampPerChanGenerated(TaskHandle taskHandle, uInt64* data);

/* ---- Scales, raw data and logging ----------------------------------------------------------
 * A custom scale turns a channel's pre-scaled values into what reads answer (units
 * DAQmx_Val_FromCustomScale and the scale's name); minimum and maximum are then scaled values.
 * Creating a scale under a name in use replaces it. Raw and binary data are the converter's
 * codes: volts = sum of DAQmx_AI_DevScalingCoeff[i] * code^i, the same volts the double reads
 * give. Logging writes TDMS files: the raw codes with the scales that give the read values. */

#define DAQmx_Val_Linear 10447
#define DAQmx_Val_MapRanges 10448
#define DAQmx_Val_Polynomial 10449
#define DAQmx_Val_Table 10450
#define DAQmx_Val_Amps 10342
/* Logging modes and file operations */
#define DAQmx_Val_Off 10231
#define DAQmx_Val_Log 15844
#define DAQmx_Val_LogAndRead 15842
#define DAQmx_Val_Open 10437
#define DAQmx_Val_OpenOrCreate 15846
#define DAQmx_Val_CreateOrReplace 15847
#define DAQmx_Val_Create 15848

#define DAQmx_Scale_Descr 0x1226
#define DAQmx_Scale_ScaledUnits 0x191B
#define DAQmx_Scale_PreScaledUnits 0x18F7
#define DAQmx_Scale_Type 0x1929
#define DAQmx_Scale_Lin_Slope 0x1227
#define DAQmx_Scale_Lin_YIntercept 0x1228
#define DAQmx_Scale_Map_ScaledMax 0x1229
#define DAQmx_Scale_Map_ScaledMin 0x1230
#define DAQmx_Scale_Map_PreScaledMax 0x1231
#define DAQmx_Scale_Map_PreScaledMin 0x1232
#define DAQmx_Scale_Poly_ForwardCoeff 0x1234
#define DAQmx_Scale_Poly_ReverseCoeff 0x1235
#define DAQmx_Scale_Table_ScaledVals 0x1236
#define DAQmx_Scale_Table_PreScaledVals 0x1237
#define DAQmx_AI_DevScalingCoeff 0x1930
#define DAQmx_AI_RawSampJustification 0x0050
#define DAQmx_AO_DevScalingCoeff 0x1931
#define DAQmx_Logging_FilePath 0x2EC4
#define DAQmx_Logging_Mode 0x2EC5
#define DAQmx_Logging_TDMS_GroupName 0x2EC6
#define DAQmx_Logging_TDMS_Operation 0x2EC7
#define DAQmx_Logging_Pause 0x2FE3
#define DAQmx_Logging_SampsPerFile 0x2FE4
#define DAQmx_Logging_FileWriteSize 0x2FC3
#define DAQmx_Logging_FilePreallocationSize 0x2FC6
#define DAQmx_Val_RightJustified 10279

#define DAQmxErrorZeroSlopeLinearScale (-200409)
#define DAQmxErrorNoForwardPolyScaleCoeffs (-200405)
#define DAQmxErrorNoReversePolyScaleCoeffs (-200406)
#define DAQmxErrorNoPolyScaleCoeffs (-200404)
#define DAQmxErrorReversePolyOrderLessThanNumPtsToCompute (-200403)
#define DAQmxErrorReversePolyOrderNotPositive (-200402)
#define DAQmxErrorTableScaleNumPreScaledAndScaledValsNotEqual (-200350)
#define DAQmxErrorFewerThan2PreScaledVals (-200434)
#define DAQmxErrorFewerThan2ScaledValues (-200433)
#define DAQmxErrorRepeatedNumberInPreScaledValues (-200598)
#define DAQmxErrorRepeatedNumberInScaledValues (-200599)
#define DAQmxErrorPreScaledMinEqualMax (-200602)
#define DAQmxErrorScaledMinEqualMax (-200603)
#define DAQmxErrorPropertyNotSupportedForScaleType (-200601)
#define DAQmxErrorCustomScaleDoesNotExist (-200378)
#define DAQmxErrorUnitsNotFromCustomScale (-200447)
#define DAQmxErrorTDMSNotFound (-201310)
#define DAQmxErrorGenericFileIO (-201309)
#define DAQmxErrorDiskFull (-201305)
#define DAQmxErrorFilePathInvalid (-201304)
#define DAQmxErrorFileVersionMismatch (-201303)
#define DAQmxErrorFileWriteProtected (-201302)
#define DAQmxErrorReadNotSupportedForLoggingMode (-201301)
#define DAQmxErrorLoggingNotSupportOnOutputTasks (-201332)
#define DAQmxErrorLoggingSampsPerFileNotDivisible (-201402)

int32 DAQmxCreateLinScale(const char name[], float64 slope, float64 yIntercept,
                          int32 preScaledUnits, const char scaledUnits[]);
int32 DAQmxCreateMapScale(const char name[], float64 prescaledMin, float64 prescaledMax,
                          float64 scaledMin, float64 scaledMax, int32 preScaledUnits,
                          const char scaledUnits[]);
int32 DAQmxCreatePolynomialScale(const char name[], const float64 forwardCoeffs[],
                                 uInt32 numForwardCoeffsIn, const float64 reverseCoeffs[],
                                 uInt32 numReverseCoeffsIn, int32 preScaledUnits,
                                 const char scaledUnits[]);
int32 DAQmxCreateTableScale(const char name[], const float64 prescaledVals[],
                            uInt32 numPrescaledValsIn, const float64 scaledVals[],
                            uInt32 numScaledValsIn, int32 preScaledUnits, const char scaledUnits[]);
int32 DAQmxCalculateReversePolyCoeff(const float64 forwardCoeffs[], uInt32 numForwardCoeffsIn,
                                     float64 minValX, float64 maxValX, int32 numPointsToCompute,
                                     int32 reverseCoeffsOrder, float64 reverseCoeffs[]);
/* Arrays: a NULL value or size 0 answers the number of elements. */
int32 DAQmxGetScaleAttribute(const char scaleName[], int32 attribute, void* value, ...);
int32 DAQmxSetScaleAttribute(const char scaleName[], int32 attribute, ...);

int32 DAQmxReadBinaryI16(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                         bool32 fillMode, int16 readArray[], uInt32 arraySizeInSamps,
                         int32* sampsPerChanRead, bool32* reserved);
int32 DAQmxReadBinaryU16(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                         bool32 fillMode, uInt16 readArray[], uInt32 arraySizeInSamps,
                         int32* sampsPerChanRead, bool32* reserved);
int32 DAQmxReadBinaryI32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                         bool32 fillMode, int32 readArray[], uInt32 arraySizeInSamps,
                         int32* sampsPerChanRead, bool32* reserved);
int32 DAQmxReadBinaryU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                         bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                         int32* sampsPerChanRead, bool32* reserved);
int32 DAQmxWriteBinaryI16(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                          float64 timeout, bool32 dataLayout, const int16 writeArray[],
                          int32* sampsPerChanWritten, bool32* reserved);
int32 DAQmxWriteBinaryU16(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                          float64 timeout, bool32 dataLayout, const uInt16 writeArray[],
                          int32* sampsPerChanWritten, bool32* reserved);
int32 DAQmxWriteBinaryI32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                          float64 timeout, bool32 dataLayout, const int32 writeArray[],
                          int32* sampsPerChanWritten, bool32* reserved);
int32 DAQmxWriteBinaryU32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                          float64 timeout, bool32 dataLayout, const uInt32 writeArray[],
                          int32* sampsPerChanWritten, bool32* reserved);
/* Codes by scan, of the width DAQmxWriteBinary takes for the channels' resolution. */
int32 DAQmxWriteRaw(TaskHandle taskHandle, int32 numSamps, bool32 autoStart, float64 timeout,
                    const void* writeArray, int32* sampsPerChanWritten, bool32* reserved);

int32 DAQmxConfigureLogging(TaskHandle taskHandle, const char filePath[], int32 loggingMode,
                            const char groupName[], int32 operation);
int32 DAQmxStartNewFile(TaskHandle taskHandle, const char filePath[]);

/* ---- Events -------------------------------------------------------------------------------
 * Registered while the task is not running; a NULL callback unregisters (also when nothing is
 * registered), waiting for a callback of the task that runs on another thread. */
int32 DAQmxRegisterEveryNSamplesEvent(TaskHandle task, int32 everyNsamplesEventType,
                                      uInt32 nSamples, uInt32 options,
                                      DAQmxEveryNSamplesEventCallbackPtr callbackFunction,
                                      void* callbackData);
int32 DAQmxRegisterDoneEvent(TaskHandle task, uInt32 options,
                             DAQmxDoneEventCallbackPtr callbackFunction, void* callbackData);
int32 DAQmxRegisterSignalEvent(TaskHandle task, int32 signalID, uInt32 options,
                               DAQmxSignalEventCallbackPtr callbackFunction, void* callbackData);

/* ---- Reading and writing ------------------------------------------------------------------ */

int32 DAQmxReadAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                         bool32 fillMode, float64 readArray[], uInt32 arraySizeInSamps,
                         int32* sampsPerChanRead, bool32* reserved);
int32 DAQmxReadAnalogScalarF64(TaskHandle taskHandle, float64 timeout, float64* value,
                               bool32* reserved);
/* Converter codes by scan, signed with 0 at the middle of the range; numBytesPerSamp says 2 or
 * 4. */
int32 DAQmxReadRaw(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout, void* readArray,
                   uInt32 arraySizeInBytes, int32* sampsRead, int32* numBytesPerSamp,
                   bool32* reserved);
int32 DAQmxReadDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                          bool32 fillMode, uInt32 readArray[], uInt32 arraySizeInSamps,
                          int32* sampsPerChanRead, bool32* reserved);
/* A digital output task reads back the lines it drives. */
int32 DAQmxReadDigitalScalarU32(TaskHandle taskHandle, float64 timeout, uInt32* value,
                                bool32* reserved);
/* One byte (0 or 1) per line; numBytesPerSamp is the most lines of a channel. */
int32 DAQmxReadDigitalLines(TaskHandle taskHandle, int32 numSampsPerChan, float64 timeout,
                            bool32 fillMode, uInt8 readArray[], uInt32 arraySizeInBytes,
                            int32* sampsPerChanRead, int32* numBytesPerSamp, bool32* reserved);
int32 DAQmxWriteDigitalLines(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                             float64 timeout, bool32 dataLayout, const uInt8 writeArray[],
                             int32* sampsPerChanWritten, bool32* reserved);
int32 DAQmxWriteDigitalScalarU32(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                 uInt32 value, bool32* reserved);
int32 DAQmxWriteAnalogF64(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                          float64 timeout, bool32 dataLayout, const float64 writeArray[],
                          int32* sampsPerChanWritten, bool32* reserved);
int32 DAQmxWriteAnalogScalarF64(TaskHandle taskHandle, bool32 autoStart, float64 timeout,
                                float64 value, bool32* reserved);
int32 DAQmxWriteDigitalU32(TaskHandle taskHandle, int32 numSampsPerChan, bool32 autoStart,
                           float64 timeout, bool32 dataLayout, const uInt32 writeArray[],
                           int32* sampsPerChanWritten, bool32* reserved);

#ifdef __cplusplus
}
#endif

#endif
