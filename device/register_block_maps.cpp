// The register-block maps' data. Each block's field list is built before its
// value list, and the blocks in the order below; they are released in the
// reverse order at exit.
#include "device/register_block_maps.h"

#include <initializer_list>

#include "platform/startup_ranks.h"
#include "platform/startup_step.h"

namespace Znapi {
namespace {

// Every block identifies itself through these four fields; most lists start
// with them.
RegisterFieldNames WithBlockId(std::initializer_list<const char*> fields) {
    // The four block-id names always come first, so every list built here holds them at indices 0
    // to 3 and the block's own fields from 4 on; in kRateRatio, Control.BlockEnable is at 4 and
    // Ratio at 7.
    RegisterFieldNames names = {"BlockId.IdChar", "BlockId.IdIndex", "BlockId.NumInterrupts",
                                "BlockId.Version"};
    // The caller's names are appended as given, in their order, neither sorted nor checked for
    // duplicates against the four above.
    names.insert(names.end(), fields.begin(), fields.end());
    return names;
}

// Returns a new pair on each call, so every block holds its own copy of these value names rather
// than sharing one object.
RegisterValueNames::value_type BlockEnable() {
    return {"Control.BlockEnable", {"DISABLED", "ENABLED"}};
}

// Like BlockEnable, a fresh pair per call; its three values keep the order IDLE, STANDBY, RUN in
// every block that uses it.
RegisterValueNames::value_type OperationalMode() {
    return {"Control.OperationalMode", {"IDLE", "STANDBY", "RUN"}};
}

// Every map below and the step after them take this one rank; undefining it after the step keeps
// it from reaching any other object.
#define ZN_BLOCK_RANK ZN_STARTUP_RANK(ZN_RANK_REGISTER_BLOCK_MAPS)

// The value list keeps an order of its own: Config.RxTxCapability is its third entry but the field
// list's index 6, so a field's position in one list says nothing of its position in the other.
const RegisterBlockMaps kStreamFifo ZN_BLOCK_RANK = {
    WithBlockId({"Config.DataWidth", "Config.FifoSize", "Config.RxTxCapability",
                 "Control.BlockEnable", "Control.OperationalMode",
                 "Control.RxInputFlowControl", "Control.RxOrTx", "FreeSpace",
                 "FreeSpaceMax.Clear", "FreeSpaceMax.Maximum", "Load", "LoadMax.Clear",
                 "LoadMax.Maximum", "OverUnderflowCnt"}),
    {BlockEnable(), OperationalMode(),
     {"Config.RxTxCapability", {"RX_ONLY", "TX_ONLY", "RX_OR_TX", "RX_AND_TX"}},
     {"Control.RxOrTx", {"RX", "TX"}},
     {"Control.RxInputFlowControl", {"PUSHPULL", "VIRTUAL_PUSH"}}}};

// Differs from the block without data check only in its fields, 19 against 17: it has
// Control.CheckData, UnderflowCnt and DataErrorCnt where the other has OverflowCnt.
const RegisterBlockMaps kTestPatternWithDataCheck ZN_BLOCK_RANK = {
    WithBlockId({"DONE_Status.Status", "DONE_Status.Enable", "DONE_Status.InterruptIndex",
                 "DONE_Status.InterruptId", "Config1.SysClockFreq", "Config2.DataWidth",
                 "Control.BlockEnable", "Control.OperationalMode", "Control.DataPattern",
                 "Control.TestInterval", "Control.StartTestInterval", "Control.CheckData",
                 "DataRatePhaseIncr", "UnderflowCnt", "DataErrorCnt"}),
    {BlockEnable(), OperationalMode(), {"Control.DataPattern", {"INCREMENTING", "PRBS31"}}}};

// Its value list repeats kTestPatternWithDataCheck's, so a change to the Control.DataPattern names
// has to be made in both.
const RegisterBlockMaps kTestPatternWithoutDataCheck ZN_BLOCK_RANK = {
    WithBlockId({"DONE_Status.Status", "DONE_Status.Enable", "DONE_Status.InterruptIndex",
                 "DONE_Status.InterruptId", "Config1.SysClockFreq", "Config2.DataWidth",
                 "Control.BlockEnable", "Control.OperationalMode", "Control.DataPattern",
                 "Control.TestInterval", "Control.StartTestInterval", "DataRatePhaseIncr",
                 "OverflowCnt"}),
    {BlockEnable(), OperationalMode(), {"Control.DataPattern", {"INCREMENTING", "PRBS31"}}}};

// Identical in content to kEnableOnlySecond but a separate object, so kinds 4 and 5 each have
// their own address in kBlocksByKind.
const RegisterBlockMaps kEnableOnlyFirst ZN_BLOCK_RANK = {
    WithBlockId({"Control.BlockEnable", "Control.OperationalMode"}),
    {BlockEnable(), OperationalMode()}};

const RegisterBlockMaps kEnableOnlySecond ZN_BLOCK_RANK = {
    WithBlockId({"Control.BlockEnable", "Control.OperationalMode"}),
    {BlockEnable(), OperationalMode()}};

// Fourteen fields; Config.DataRate and Config.WidthExtensionMode are the two enumerated ones
// beyond the shared pair.
const RegisterBlockMaps kDataWidthConverter ZN_BLOCK_RANK = {
    WithBlockId({"CdcFifoStatus.Load", "CdcFifoStatus.Overflow", "Config.BitDepthIn",
                 "Config.BitDepthOut", "Config.DataRate", "Config.NumChannels",
                 "Config.WidthExtensionMode", "Control.BlockEnable", "Control.DataInClkReset",
                 "Control.OperationalMode"}),
    {BlockEnable(), OperationalMode(), {"Config.DataRate", {"SDR", "DDR"}},
     {"Config.WidthExtensionMode", {"ZERO_EXTEND_LSB", "ZERO_EXTEND_MSB", "SIGN_EXTEND"}}}};

// The shared pairs are not both first here: the two Config1 correlation entries sit between
// BlockEnable and OperationalMode, so value entries must be found by name, not by a fixed
// position.
const RegisterBlockMaps kGainControl ZN_BLOCK_RANK = {
    WithBlockId({"Config1.GainCorrelation1", "Config1.GainCorrelation2", "Config1.DacNumBits",
                 "Config1.IqBitDepth", "Config2.MaxDacValue1", "Config2.MinDacValue1",
                 "Config3.MaxDacValue2", "Config3.MinDacValue2", "Control.BlockEnable",
                 "Control.OperationalMode", "Control.GainCorrelation", "Control.SignalType",
                 "Control.UseManualGain", "Control.ManualGain", "DacControl.MaxDacValue",
                 "DacControl.MinDacValue", "GainStepSize.Unlocked", "GainStepSize.Locked",
                 "ThresholdHigh", "ThresholdLow", "MeasurementPeriod", "Status.Lock",
                 "Status.GainReadback"}),
    {BlockEnable(),
     {"Config1.GainCorrelation1", {"NEGATIVE", "POSITIVE"}},
     {"Config1.GainCorrelation2", {"NEGATIVE", "POSITIVE"}},
     OperationalMode(),
     {"Control.GainCorrelation", {"NEGATIVE", "POSITIVE"}},
     {"Control.SignalType", {"REAL", "COMPLEX"}}}};

// Control.Bypass is a field without value names, so it is not among the enumerated fields; the
// same holds in kRateRatio and kIqSampler.
const RegisterBlockMaps kNumericallyControlledOscillator ZN_BLOCK_RANK = {
    WithBlockId({"Control.BlockEnable", "Control.Bypass", "Control.OperationalMode",
                 "NcoPhaseIncr"}),
    {BlockEnable(), OperationalMode()}};

const RegisterBlockMaps kRateRatio ZN_BLOCK_RANK = {
    WithBlockId({"Control.BlockEnable", "Control.Bypass", "Control.OperationalMode", "Ratio"}),
    {BlockEnable(), OperationalMode()}};

// The filter without bypass is built before the one with it.
const RegisterBlockMaps kCoefFilterWithoutBypass ZN_BLOCK_RANK = {
    WithBlockId({"CoefControl.ClearFifo", "CoefControl.Direction", "CoefControl.Ready",
                 "CoefControl.Start", "CoefReadFifo", "CoefWriteFifo", "Config.CoefBitDepth",
                 "Config.NumCoefs", "Control.BlockEnable", "Control.OperationalMode"}),
    {BlockEnable(), OperationalMode(), {"CoefControl.Direction", {"READ", "WRITE"}}}};

// Built after kCoefFilterWithoutBypass, though this is kind 10 and that one kind 11, so build
// order and kind order are independent. Control.Bypass is appended last, at index 14.
const RegisterBlockMaps kCoefFilterWithBypass ZN_BLOCK_RANK = {
    WithBlockId({"CoefControl.ClearFifo", "CoefControl.Direction", "CoefControl.Ready",
                 "CoefControl.Start", "CoefReadFifo", "CoefWriteFifo", "Config.CoefBitDepth",
                 "Config.NumCoefs", "Control.BlockEnable", "Control.OperationalMode",
                 "Control.Bypass"}),
    {BlockEnable(), OperationalMode(), {"CoefControl.Direction", {"READ", "WRITE"}}}};

// Control.Invert, like Bypass, has no value names.
const RegisterBlockMaps kInverter ZN_BLOCK_RANK = {
    WithBlockId({"Control.BlockEnable", "Control.Invert", "Control.OperationalMode"}),
    {BlockEnable(), OperationalMode()}};

// Ten fields, of which only the shared pair has value names.
const RegisterBlockMaps kIqSampler ZN_BLOCK_RANK = {
    WithBlockId({"Control.BlockEnable", "Control.Bypass", "Control.NumIqSamples",
                 "Control.OperationalMode", "Control.SampleSize", "WordCnt"}),
    {BlockEnable(), OperationalMode()}};

const RegisterBlockMaps kPowerMeter ZN_BLOCK_RANK = {
    WithBlockId({"Control.BlockEnable", "Control.OperationalMode", "SumOfSquares",
                 "WindowSize"}),
    {BlockEnable(), OperationalMode()}};

// In alphabetical order, the block-id fields among the others.
const RegisterBlockMaps kMsixInterrupt ZN_BLOCK_RANK = {
    {"AddressLower0", "AddressUpper0", "BlockId.IdChar", "BlockId.IdIndex",
     "BlockId.NumInterrupts", "BlockId.Version", "Configuration.NumInterrupts",
     "Configuration.NumVectors", "Control.IsSingleVector", "CurrInt0.Arm",
     "CurrInt0.InterruptId", "CurrInt0.InterruptIdx", "Data0", "MsixPba31to0",
     "MsixPba63to32", "Status.CfgMsixEnable", "Status.CfgMsixFuncMask",
     "VectorControl0.Mask"},
    {}};

// No BlockEnable or OperationalMode fields, so its value list holds only Control.Command and uses
// neither shared helper.
const RegisterBlockMaps kSpiRegisterMaster ZN_BLOCK_RANK = {
    WithBlockId({"Config1.SpiClockRate", "Config2.MaxTransferTime", "Control.Command",
                 "Control.RegisterAddress", "Control.RegisterWriteData", "Status.IsBusy",
                 "Status.RegisterReadData"}),
    {{"Control.Command", {"NOP", "READ", "WRITE"}}}};

const RegisterBlockMaps kSwitch ZN_BLOCK_RANK = {
    WithBlockId({"Config.M", "Config.N", "Control.BlockEnable", "Control.OperationalMode",
                 "Control.SwitchPos"}),
    {BlockEnable(), OperationalMode()}};

// In alphabetical order, the block-id fields among the others.
const RegisterBlockMaps kTimeOfDayClock ZN_BLOCK_RANK = {
    {"AdjustmentCount", "BlockId.IdChar", "BlockId.IdIndex", "BlockId.NumInterrupts",
     "BlockId.Version", "ClockIncr", "Config1.SysClockFreq", "Config2.SysClockAccuracy",
     "FractionAdjust", "PERIODIC_Status.Enable", "PERIODIC_Status.InterruptId",
     "PERIODIC_Status.InterruptIndex", "PERIODIC_Status.Status", "PeriodicInterval",
     "SecondsAdjust", "TodNanoseconds", "TodSeconds"},
    {}};

// Only the month has value names, twelve from JAN to DEC; the other date and version fields have
// none.
const RegisterBlockMaps kFirmwareBuildInfo ZN_BLOCK_RANK = {
    WithBlockId({"FirmwareBuild.Variant", "FirmwareBuild.Version", "FirmwareBuildDate.Day",
                 "FirmwareBuildDate.Hour", "FirmwareBuildDate.Minute", "FirmwareBuildDate.Month",
                 "FirmwareBuildDate.Year", "TypeNumber"}),
    {{"FirmwareBuildDate.Month",
      {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"}}}};

// It has the same rank as the maps and is defined after all of them, so it is built only once
// every map above is.
const StartupStep kRegisterBlockMapsBuilt ZN_BLOCK_RANK("register-block maps");

#undef ZN_BLOCK_RANK

// Indexed by block kind minus one.
const RegisterBlockMaps* const kBlocksByKind[kNumRegisterBlockKinds] = {
    &kStreamFifo,
    &kTestPatternWithDataCheck,
    &kTestPatternWithoutDataCheck,
    &kEnableOnlyFirst,
    &kEnableOnlySecond,
    &kDataWidthConverter,
    &kGainControl,
    &kNumericallyControlledOscillator,
    &kRateRatio,
    &kCoefFilterWithBypass,
    &kCoefFilterWithoutBypass,
    &kInverter,
    &kIqSampler,
    &kPowerMeter,
    &kMsixInterrupt,
    &kSpiRegisterMaster,
    &kSwitch,
    &kTimeOfDayClock,
    &kFirmwareBuildInfo,
};

}  // namespace

// A RegisterBlockKind cast from an out-of-range integer, such as 0 or 20, gives null instead of an
// index outside kBlocksByKind.
const RegisterBlockMaps* FindRegisterBlockMaps(RegisterBlockKind kind) {
    const int number = static_cast<int>(kind);
    if (number < 1 || number > kNumRegisterBlockKinds) return nullptr;
    // Kinds start at 1: kind 1, StreamFifo, reads index 0, and kind 19, FirmwareBuildInfo, reads
    // index 18.
    return kBlocksByKind[number - 1];
}

}  // namespace Znapi
