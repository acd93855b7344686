// Builds a descriptor class's constant field tables at compile time from
// rows that read like the structure's documentation: the three header
// fields are added in front, the descriptors and the names come out as two
// parallel arrays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device/k9vtx_descriptors.h"

namespace Znapi {
namespace K9VtxFieldTable {

struct ValueRule {
    int32_t kind;
    int32_t minimum;
    int32_t maximum;
    int32_t numValues;
    const int32_t* values;
};

// The range is given as unsigned values; 4294967295 is stored as -1.
constexpr ValueRule Unsigned(uint32_t minimum, uint32_t maximum) {
    return {K9VtxUnsignedRange, static_cast<int32_t>(minimum), static_cast<int32_t>(maximum), 0,
            nullptr};
}

constexpr ValueRule Signed(int32_t minimum, int32_t maximum) {
    return {K9VtxSignedRange, minimum, maximum, 0, nullptr};
}

constexpr ValueRule Boolean() { return {K9VtxBoolean, 0, 1, 0, nullptr}; }

template <std::size_t N>
constexpr ValueRule OneOf(const int32_t (&values)[N]) {
    return {K9VtxEnumerated, 0, 0, static_cast<int32_t>(N), values};
}

struct Row {
    const char* name;
    int32_t offset;
    int32_t flags;
    ValueRule rule;
};

constexpr int32_t kHeaderFlags = K9VtxInParams | K9VtxHeaderOrStatus;
constexpr int32_t kStatusFlags = K9VtxInStatus | K9VtxHeaderOrStatus;

constexpr Row Status(const char* name, int32_t offset) {
    return {name, offset, kStatusFlags, Unsigned(0, 0)};
}

constexpr Row kHeaderRows[] = {
    {"ID", 0, kHeaderFlags, Unsigned(0, 0)},
    {"INDEX", 4, kHeaderFlags, Unsigned(0, 0)},
    {"SIZE", 8, kHeaderFlags, Unsigned(0, 0)},
};
constexpr std::size_t kNumHeaderFields = sizeof kHeaderRows / sizeof kHeaderRows[0];

template <std::size_t N>
struct Table {
    static constexpr int kNumFields = static_cast<int>(kNumHeaderFields + N);
    int numParams = 0;
    int numStatus = 0;
    K9VtxFieldDescr descrs[kNumHeaderFields + N] = {};
    const char* names[kNumHeaderFields + N] = {};
};

// Not constexpr: reaching it at compile time reports a status field listed
// before a parameter field.
inline void ParamsMustComeBeforeStatus() {}

constexpr K9VtxFieldDescr Descr(const Row& row) {
    return {row.offset,       row.flags,          row.rule.kind, row.rule.minimum,
            row.rule.maximum, row.rule.numValues, row.rule.values};
}

// `rows` holds the parameter fields, then the status fields.
template <std::size_t N>
constexpr Table<N> WithHeader(const Row (&rows)[N]) {
    Table<N> table{};
    std::size_t next = 0;
    for (const Row& row : kHeaderRows) {
        table.descrs[next] = Descr(row);
        table.names[next++] = row.name;
    }
    for (const Row& row : rows) {
        if ((row.flags & K9VtxInStatus) != 0) {
            ++table.numStatus;
        } else {
            if (table.numStatus != 0) ParamsMustComeBeforeStatus();
            ++table.numParams;
        }
        table.descrs[next] = Descr(row);
        table.names[next++] = row.name;
    }
    return table;
}

}  // namespace K9VtxFieldTable
}  // namespace Znapi

// Defines the five answers of a descriptor class declared in
// k9vtx_descriptors.h from its table, and the class's constant instance.
#define ZN_DEFINE_K9VTX_STRUCT_DESCR(ClassName, table)                                     \
    int ClassName::NumFields() const { return (table).kNumFields; }                       \
    int ClassName::NumParams() const { return (table).numParams; }                        \
    int ClassName::NumStatus() const { return (table).numStatus; }                        \
    const K9VtxFieldDescr* ClassName::FieldDescrs() const { return (table).descrs; }      \
    const char* const* ClassName::FieldNames() const { return (table).names; }            \
    constexpr ClassName k##ClassName {}
