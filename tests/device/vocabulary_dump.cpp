/*
 * Builds the text dumps that VocabularyDumps returns, one string per table, keyed by the names in
 * its map. Each Dump function walks one compiled table in index order and writes each entry as one
 * line through AppendLine. Lists go through Joined, so an empty list still fills its field with
 * "-". The register-block maps are dumped once per kind from 1 to kNumRegisterBlockKinds, and each
 * class in kK9VtxClasses adds its descriptor under the class's own name, so the set of keys
 * depends on those tables.
 */
#include "tests/device/vocabulary_dump.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "device/capability_table.h"
#include "device/fraction_constants.h"
#include "device/io_config_table.h"
#include "device/k9vtx_struct_id.h"
#include "device/property_defaults.h"
#include "device/register_block_maps.h"
#include "tests/device/k9vtx_classes.h"
#include "tests/device/set_members.h"

namespace {

// Formats one line printf-style and appends it with a newline; vsnprintf cuts anything longer to
// 1023 characters, so that is the widest line a dump keeps whole.
void AppendLine(std::string& dump, const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    dump += line;
    dump += '\n';
}

// Joins with bare commas and gives "-" for an empty list, so each line keeps the same number of
// space-separated fields: {"a","b"} gives "a,b".
template <typename Items>
std::string Joined(const Items& items) {
    if (items.empty()) return "-";
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ',';
        text += item;
    }
    return text;
}

// Converts each number with std::to_string and reuses the generic join: {3,-1} gives "3,-1", {}
// gives "-".
std::string Joined(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    for (int n : numbers) texts.push_back(std::to_string(n));
    return Joined(texts);
}

std::string DumpCapabilities() {
    std::string dump;
    // The table position n is printed as the first field, so entries skipped below leave visible
    // gaps in the numbering.
    for (int n = 0; n < static_cast<int>(Znapi::kCapabilityTable.size()); ++n) {
        const auto& entry = Znapi::kCapabilityTable[n];
        // Entries without a name produce no line at all.
        if (entry.name == nullptr) continue;
        AppendLine(dump, "%d %s %d %d %s", n, entry.name, entry.firstFlag, entry.secondFlag,
                   Joined(SetMembers(entry.group)).c_str());
    }
    return dump;
}

std::string DumpIoConfig() {
    std::string dump;
    for (int i = 0; i < static_cast<int>(Znapi::kIoConfigTable.size()); ++i) {
        const auto& entry = Znapi::kIoConfigTable[i];
        AppendLine(dump, "%d %s %d %d %d %d %d %s", i, entry.name, entry.capability,
                   entry.isBoolean, entry.isGroup, entry.firstFlag, entry.secondFlag,
                   Joined(SetMembers(entry.children)).c_str());
    }
    return dump;
}

std::string DumpPropertyDefaults() {
    std::string dump;
    for (const auto& property : Znapi::kPropertyDefaults) {
        AppendLine(dump, "%s %" PRId64 " %d %d", property.name.c_str(), property.value,
                   static_cast<int>(property.typeCode), static_cast<int>(property.index));
    }
    return dump;
}

// All "F name" lines come first, then one "V key = list" line per value-name entry, each group in
// its container's iteration order.
std::string DumpRegisterBlock(const Znapi::RegisterBlockMaps& block) {
    std::string dump;
    for (const auto& field : block.fieldNames) AppendLine(dump, "F %s", field.c_str());
    for (const auto& entry : block.valueNames) {
        AppendLine(dump, "V %s = %s", entry.first.c_str(), Joined(entry.second).c_str());
    }
    return dump;
}

std::string DumpFractionConstants() {
    std::string dump;
    for (const Znapi::ZnFraction* fraction :
         {&Znapi::kFraction45000000, &Znapi::kFraction4600000000Over96}) {
        // Prints the terms as the fraction holds them, that is after the reduction it applies on
        // construction.
        AppendLine(dump, "%" PRId64 "/%" PRId64, fraction->Numerator(), fraction->Denominator());
    }
    return dump;
}

std::string DumpStructIds() {
    std::string dump;
    for (const auto& structId : Znapi::kK9VtxStructIds) {
        // Reads the code's first four bytes as unsigned so each prints as two hex digits; %.4s
        // likewise stops after four characters.
        const unsigned char* c = reinterpret_cast<const unsigned char*>(structId.code);
        AppendLine(dump, "%.4s %d %08" PRIX32 " %02X %02X %02X %02X", structId.code,
                   static_cast<int>(structId.index), static_cast<uint32_t>(structId.id), c[0],
                   c[1], c[2], c[3]);
    }
    return dump;
}

std::string DumpDescriptor(const Znapi::K9VtxStructDescrBase& descr) {
    std::string dump;
    // A header line with the three counts, then one line per field.
    AppendLine(dump, "%d %d %d", descr.NumFields(), descr.NumParams(), descr.NumStatus());
    for (int i = 0; i < descr.NumFields(); ++i) {
        const Znapi::K9VtxFieldDescr& f = descr.FieldDescrs()[i];
        std::vector<std::string> values;
        // Only the first numValues entries of values are printed.
        for (int v = 0; v < f.numValues; ++v) values.push_back(std::to_string(f.values[v]));
        AppendLine(dump, "%s %d %d %d %d %d %d %s", descr.FieldNames()[i],
                   static_cast<int>(f.offset), static_cast<int>(f.flags), static_cast<int>(f.kind),
                   static_cast<int>(f.minimum), static_cast<int>(f.maximum),
                   static_cast<int>(f.numValues), Joined(values).c_str());
    }
    return dump;
}

}  // namespace

std::map<std::string, std::string> VocabularyDumps() {
    std::map<std::string, std::string> dumps = {
        {"capabilities", DumpCapabilities()},
        {"io_config", DumpIoConfig()},
        {"property_defaults", DumpPropertyDefaults()},
        {"fraction_constants", DumpFractionConstants()},
        {"k9vtx_struct_ids", DumpStructIds()},
    };
    // Kinds are numbered from 1, and each kind's maps go under "register_block_" followed by its
    // number.
    for (int kind = 1; kind <= Znapi::kNumRegisterBlockKinds; ++kind) {
        const auto* block = Znapi::FindRegisterBlockMaps(static_cast<Znapi::RegisterBlockKind>(kind));
        dumps["register_block_" + std::to_string(kind)] = DumpRegisterBlock(*block);
    }
    // operator[] means a class whose name equals an earlier key replaces that key's dump.
    for (const K9VtxClass& c : kK9VtxClasses) dumps[c.name] = DumpDescriptor(*c.descr);
    return dumps;
}
