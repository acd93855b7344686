// Owns one Windows handle and closes it when replaced or destroyed. The traits
// say which value means "none" and how to close; closing keeps GetLastError,
// so a handle can be released on an error path before the error is read.
#pragma once

#include <utility>

#include "platform/win32.h"

namespace Znapi {

template <typename Traits>
class ScopedHandle {
public:
    using Handle = typename Traits::Handle;

    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : m_handle(handle) {}
    ~ScopedHandle() { Reset(); }
    ScopedHandle(ScopedHandle&& other) noexcept : m_handle(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    Handle Get() const { return m_handle; }
    bool IsValid() const { return m_handle != Traits::None(); }

    void Reset(Handle handle = Traits::None()) {
        if (m_handle != Traits::None()) {
            const DWORD error = GetLastError();
            Traits::Close(m_handle);
            SetLastError(error);
        }
        m_handle = handle;
    }

    Handle Release() { return std::exchange(m_handle, Traits::None()); }

private:
    Handle m_handle = Traits::None();
};

// Events, mutexes, threads: null when absent.
struct KernelObjectTraits {
    using Handle = HANDLE;
    static Handle None() { return nullptr; }
    static void Close(Handle handle) { CloseHandle(handle); }
};

// Files, devices and pipes: INVALID_HANDLE_VALUE when absent.
struct FileTraits {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) { CloseHandle(handle); }
};

// Loaded libraries: null when absent.
struct ModuleTraits {
    using Handle = HMODULE;
    static Handle None() { return nullptr; }
    static void Close(Handle handle) { FreeLibrary(handle); }
};

using KernelHandle = ScopedHandle<KernelObjectTraits>;
using FileHandle = ScopedHandle<FileTraits>;
using ModuleHandle = ScopedHandle<ModuleTraits>;

}  // namespace Znapi
