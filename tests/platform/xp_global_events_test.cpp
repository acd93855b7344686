// The device arrival and removal monitor with its real message-only window
// under Wine: temporary files stand in for the devices it holds, crafted
// WM_DEVICECHANGE messages for the system's notifications, and fakes of the
// drivers answer the identification requests.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/driver_classes.h"
#include "platform/win32.h"
#include "platform/xp.h"
#include "platform/xp_global_events_windows.h"
#include "tests/platform/identification_fakes.h"
#include "tests/platform/wait_helpers.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace Znapi;
using namespace zntest;

// {2F7A8E5C-0B1D-4C6E-9A3F-5D4B2C1E0F99}: a class the monitor does not follow.
const GUID kOtherClass = {0x2F7A8E5C, 0x0B1D, 0x4C6E,
                          {0x9A, 0x3F, 0x5D, 0x4B, 0x2C, 0x1E, 0x0F, 0x99}};

// Formats the GUID as lowercase hex in braces, 8-4-4-4-12. That is 38 characters plus the
// terminator, within the 48-byte buffer.
std::string ClassReference(const GUID& deviceClass) {
    char text[48];
    std::snprintf(text, sizeof text, "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}",
                  static_cast<unsigned long>(deviceClass.Data1), deviceClass.Data2,
                  deviceClass.Data3, deviceClass.Data4[0], deviceClass.Data4[1],
                  deviceClass.Data4[2], deviceClass.Data4[3], deviceClass.Data4[4],
                  deviceClass.Data4[5], deviceClass.Data4[6], deviceClass.Data4[7]);
    return text;
}

// Widens each char by its value; this is only right for the plain ASCII paths these tests build.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// One announcement as the tests compare it. Throughout the expectations, arrivals have type 1 and
// removals type 2.
struct Announced {
    int type;
    int32_t kind;
    uint64_t serial;
    bool operator==(const Announced& other) const {
        return type == other.type && kind == other.kind && serial == other.serial;
    }
};

// gtest calls this to print values in failure messages.
void PrintTo(const Announced& event, std::ostream* out) {
    *out << "{type " << event.type << ", kind " << event.kind << ", serial " << std::hex
         << event.serial << "}";
}

// A device-interface broadcast whose size field can be made to lie.
Bytes InterfaceBroadcast(const GUID& deviceClass, const std::wstring& name, int sizeChange = 0) {
    // The buffer holds the header up to the name plus the name and its wide terminator. sizeChange
    // alters only the declared dbcc_size, never the buffer. For example, -2 declares the size one
    // wide character short, so the terminator lies outside it.
    const size_t nameOffset = offsetof(DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    Bytes bytes(nameOffset + (name.size() + 1) * sizeof(wchar_t), 0);
    auto* broadcast = reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(bytes.data());
    broadcast->dbcc_size = static_cast<DWORD>(bytes.size() + sizeChange);
    broadcast->dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    broadcast->dbcc_classguid = deviceClass;
    std::memcpy(broadcast->dbcc_name, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    return bytes;
}

// A handle broadcast naming a file and its notification registration, with the size set to exactly
// the struct.
DEV_BROADCAST_HANDLE HandleBroadcast(HANDLE file, HDEVNOTIFY notification) {
    DEV_BROADCAST_HANDLE broadcast{};
    broadcast.dbch_size = sizeof broadcast;
    broadcast.dbch_devicetype = DBT_DEVTYP_HANDLE;
    broadcast.dbch_handle = file;
    broadcast.dbch_hdevnotify = notification;
    return broadcast;
}

// True when the window is among the message-only windows, as the system
// lists them the moment the window exists.
bool IsMessageOnly(HWND window) {
    // Walks every message-only window, one after another, until none is left.
    for (HWND found = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); found != nullptr;
         found = FindWindowExA(HWND_MESSAGE, found, nullptr, nullptr)) {
        if (found == window) return true;
    }
    return false;
}

// Each test has a temporary folder for device files, a simulated device for the system calls,
// fakes that answer identification requests, and the monitor. Members are built in declaration
// order, so the fakes and the monitor find the device already built, and the monitor is destroyed
// first.
class MonitorTest : public ::testing::Test {
protected:
    // After each test, no fake may have seen a malformed request, and each region that was mapped
    // must have been unmapped.
    void TearDown() override {
        EXPECT_TRUE(fakes.malformed.empty()) << fakes.malformed.front();
        EXPECT_EQ(fakes.maps, fakes.unmaps) << "every mapped region is released";
    }

    // A file standing in for a device of the class; returns its interface name.
    std::string MakeDevice(const std::string& name, const GUID& deviceClass, FakeDevice fake) {
        // The path takes the interface-name form \\?\folder\name#{class}, with the class reference
        // as the last element.
        const std::string path =
            "\\\\?\\" + Narrow(dir.Path()) + "\\" + name + "#" + ClassReference(deviceClass);
        // CREATE_NEW so that each device file is new. The handle is closed when it goes out of
        // scope, so the file exists but nothing holds it open.
        FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(file.IsValid()) << path;
        fakes.devices[path] = fake;
        return path;
    }

    // The window belongs to this thread, so SendMessageW runs the window procedure right away and
    // returns only after the monitor has handled the message.
    void Send(WPARAM event, const void* broadcast) {
        SendMessageW(monitor.Window(), WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(broadcast));
    }
    void Arrive(const std::string& path, const GUID& deviceClass) {
        // The temporary buffer lives until the end of the full expression, so it stays valid for
        // the whole synchronous send.
        Send(DBT_DEVICEARRIVAL, InterfaceBroadcast(deviceClass, Wide(path)).data());
    }
    void RemoveComplete(const std::string& path, const GUID& deviceClass) {
        Send(DBT_DEVICEREMOVECOMPLETE, InterfaceBroadcast(deviceClass, Wide(path)).data());
    }
    void SendToHandle(WPARAM event, const DeviceEntry& entry) {
        const DEV_BROADCAST_HANDLE broadcast =
            HandleBroadcast(entry.file.Get(), entry.notification.Get());
        Send(event, &broadcast);
    }

    // Stops the monitor and collects what it announced until then.
    std::vector<Announced> Drain() {
        // Stop comes first. Events queued before it are still returned, and the first non-OK
        // result must then be ResultAborted.
        EXPECT_EQ(monitor.Stop(), ResultOk);
        std::vector<Announced> events;
        for (;;) {
            int type = 0;
            ZnEventArgs args;
            const ResultCode result = monitor.WaitEvent(&type, &args);
            if (result != ResultOk) {
                EXPECT_EQ(result, ResultAborted);
                return events;
            }
            events.push_back({type, args.Kind, args.Serial});
        }
    }

    // Compares paths regardless of case, because that is how the monitor matches a device arriving
    // twice.
    const DeviceEntry* Listed(const std::string& path) {
        for (const auto& entry : monitor.Devices()) {
            if (_stricmp(entry->path, path.c_str()) == 0) return entry.get();
        }
        return nullptr;
    }

    // True when nothing else holds the file open.
    static bool OpensExclusively(const std::string& path) {
        FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.IsValid();
    }

    TempDir dir;
    SimulatedDevice device;
    IdentificationFakes fakes{device};
    XpGlobalEventsWindows monitor{device};
};

TEST_F(MonitorTest, InitOverAnEmptyEnumerationListsNothing) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    ASSERT_NE(monitor.Window(), nullptr);
    EXPECT_TRUE(IsMessageOnly(monitor.Window()))
        << "a message-only window takes no broadcasts meant for every window";
    EXPECT_FALSE(IsWindowVisible(monitor.Window()));
    EXPECT_TRUE(monitor.Devices().empty());
    EXPECT_EQ(Drain(), std::vector<Announced>{});
    EXPECT_EQ(monitor.Window(), nullptr);
}

TEST_F(MonitorTest, InitListsThePresentDevicesWithoutAnnouncingThem) {
    const std::string a0 = MakeDevice("a0", DevIfClassA, FakeDevice{0xA0});
    const std::string a1 = MakeDevice("a1", DevIfClassA, FakeDevice{0xA1, false});
    const std::string b0 = MakeDevice("b0", DevIfClassB, FakeDevice{0xB0});
    const std::string c0 = MakeDevice("c0", DevIfClassC, FakeDevice{0xC0, true, true});
    const std::string bb0 = MakeDevice("bb0", DevIfClassBb2, FakeDevice{0xBB0});
    // The classes are enumerated in a shuffled order, so the listing shows that the monitor
    // follows its own class order.
    device.classInterfaces = {{DevIfClassBb2, {{bb0, false, ""}}},
                              {DevIfClassA, {{a0, false, ""}, {a1, false, ""}}},
                              {DevIfClassC, {{c0, false, ""}}},
                              {DevIfClassB, {{b0, false, ""}}}};
    ASSERT_EQ(monitor.Init(), ResultOk);

    // Class by class, A, B, C, Bb2; a device that does not answer in full is
    // not listed.
    ASSERT_EQ(monitor.Devices().size(), 3u);
    const struct {
        const std::string& path;
        uint64_t serial;
        int32_t kind;
    } expected[] = {{a0, 0xA0, 0}, {b0, 0xB0, 0}, {bb0, 0xBB0, 1}};
    for (size_t i = 0; i < 3; ++i) {
        const DeviceEntry& entry = *monitor.Devices()[i];
        EXPECT_EQ(entry.path, expected[i].path);
        EXPECT_EQ(entry.serial, expected[i].serial);
        EXPECT_EQ(entry.kind, expected[i].kind);
        // Each listed device stays held open by the monitor.
        EXPECT_FALSE(OpensExclusively(entry.path)) << "the monitor holds it";
    }
    // The device left out of the list was not kept open.
    EXPECT_TRUE(OpensExclusively(a1));
    // Identification reads; it never opens a device for writing.
    ASSERT_FALSE(device.opens.empty());
    for (const RecordedOpen& open : device.opens) EXPECT_EQ(open.access, DWORD{GENERIC_READ});
    // Devices present at Init are listed but produce no events.
    EXPECT_EQ(Drain(), std::vector<Announced>{});
}

TEST_F(MonitorTest, ArrivalsOfTheFourClassesAreAnnounced) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    // Each arrival is identified and announced. Class A and B give kind 0, classes Bb2 and C give
    // kind 1, and the C serial keeps all 64 bits.
    Arrive(MakeDevice("a", DevIfClassA, FakeDevice{0x1111}), DevIfClassA);
    Arrive(MakeDevice("bb", DevIfClassBb2, FakeDevice{0x2222}), DevIfClassBb2);
    Arrive(MakeDevice("b", DevIfClassB, FakeDevice{0x3333}), DevIfClassB);
    Arrive(MakeDevice("c", DevIfClassC, FakeDevice{0xFFFFFFFF00000001ull}), DevIfClassC);
    // Neither a class the monitor does not follow nor a device that does not
    // answer is announced.
    Arrive(MakeDevice("x", kOtherClass, FakeDevice{0x4444}), kOtherClass);
    Arrive(MakeDevice("mute", DevIfClassB, FakeDevice{0x5555, false}), DevIfClassB);
    Arrive(MakeDevice("short", DevIfClassC, FakeDevice{0x6666, true, true}), DevIfClassC);
    Arrive(MakeDevice("shortbb", DevIfClassBb2, FakeDevice{0x7777, true, true}), DevIfClassBb2);

    // Only the four devices that answered in full are listed.
    EXPECT_EQ(monitor.Devices().size(), 4u);
    EXPECT_EQ(Drain(), (std::vector<Announced>{{1, 0, 0x1111},
                                               {1, 1, 0x2222},
                                               {1, 0, 0x3333},
                                               {1, 1, 0xFFFFFFFF00000001ull}}));
    for (const RecordedOpen& open : device.opens) EXPECT_EQ(open.access, DWORD{GENERIC_READ});
}

// Anyone on the desktop can send the window a broadcast that ends within
// its own header; one that ends where memory does must not be read past.
TEST_F(MonitorTest, BroadcastsShorterThanTheirHeaderAreNotReadPastTheirEnd) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string path = MakeDevice("held", DevIfClassB, FakeDevice{0x21});
    Arrive(path, DevIfClassB);
    const WPARAM events[] = {DBT_DEVICEARRIVAL, DBT_DEVICEQUERYREMOVE,
                             DBT_DEVICEQUERYREMOVEFAILED, DBT_DEVICEREMOVECOMPLETE};
    // Each size from one DWORD up to one byte less than the header. Only the size field is set,
    // plus the device type when there is room for it. Every buffer ends exactly at its declared
    // size.
    for (DWORD size = sizeof(DWORD); size < sizeof(DEV_BROADCAST_HDR); ++size) {
        GuardedBuffer broadcast(size);
        std::memcpy(broadcast.data(), &size, sizeof size);
        if (size >= 2 * sizeof(DWORD)) {
            const DWORD type = DBT_DEVTYP_HANDLE;
            std::memcpy(broadcast.data() + sizeof size, &type, sizeof type);
        }
        for (WPARAM event : events) Send(event, broadcast.data());
    }
    // The held device survives these broadcasts, and nothing else is opened.
    EXPECT_NE(Listed(path), nullptr);
    EXPECT_EQ(device.opens.size(), 1u) << "only the device that arrived was opened";
    EXPECT_EQ(Drain(), (std::vector<Announced>{{1, 0, 0x21}}));
}

TEST_F(MonitorTest, ADevicePathArrivingTwiceIsListedAndAnnouncedOnce) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string path = MakeDevice("dup", DevIfClassB, FakeDevice{0x42});
    Arrive(path, DevIfClassB);
    // The same path in upper case, with the fake answering under that name too.
    std::string upper = path;
    for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    fakes.devices[upper] = FakeDevice{0x42};
    Arrive(upper, DevIfClassB);
    // The second arrival matches the listed entry regardless of case, so it is neither listed nor
    // announced again.
    EXPECT_EQ(monitor.Devices().size(), 1u);
    EXPECT_EQ(Drain(), (std::vector<Announced>{{1, 0, 0x42}}));
}

TEST_F(MonitorTest, ADeviceThatCannotBeHeldIsNotAnnounced) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string path = MakeDevice("gone", DevIfClassB, FakeDevice{0x31});
    ASSERT_TRUE(DeleteFileA(path.c_str()));  // it answers, but it is gone before it is held
    Arrive(path, DevIfClassB);
    EXPECT_TRUE(monitor.Devices().empty());
    // Removing a device that was never listed produces no removal event.
    RemoveComplete(path, DevIfClassB);
    EXPECT_EQ(Drain(), std::vector<Announced>{}) << "neither an arrival nor a removal";
}

TEST_F(MonitorTest, AQueryRemoveLetsGoAndTheRemovalIsAnnouncedWhenItCompletes) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string path = MakeDevice("dev", DevIfClassC, FakeDevice{0x77});
    Arrive(path, DevIfClassC);
    ASSERT_NE(Listed(path), nullptr);
    EXPECT_FALSE(OpensExclusively(path));

    // A query-remove on the held handle closes it but keeps the entry.
    SendToHandle(DBT_DEVICEQUERYREMOVE, *Listed(path));
    ASSERT_NE(Listed(path), nullptr) << "listed until the removal completes";
    EXPECT_FALSE(Listed(path)->file.IsValid());
    EXPECT_TRUE(OpensExclusively(path)) << "the handle is closed so the removal can go on";

    // The interface removal drops the entry and announces it. A second removal finds nothing to
    // drop.
    RemoveComplete(path, DevIfClassC);
    EXPECT_EQ(Listed(path), nullptr);
    RemoveComplete(path, DevIfClassC);  // nothing left to remove
    EXPECT_EQ(Drain(), (std::vector<Announced>{{1, 1, 0x77}, {2, 1, 0x77}}));
}

TEST_F(MonitorTest, AVetoedRemovalKeepsTheDeviceHeld) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string path = MakeDevice("dev", DevIfClassA, FakeDevice{0x99});
    Arrive(path, DevIfClassA);
    const DeviceEntry& entry = *Listed(path);
    // The registration is saved before the query-remove, because the veto broadcast names this
    // first registration.
    const HDEVNOTIFY first = entry.notification.Get();

    SendToHandle(DBT_DEVICEQUERYREMOVE, entry);
    // Another program refused the removal: the system tells the handle's
    // registration, whose handle is closed by now.
    const DEV_BROADCAST_HANDLE failed = HandleBroadcast(nullptr, first);
    Send(DBT_DEVICEQUERYREMOVEFAILED, &failed);
    // The entry is the same object, with the file reopened and a valid registration.
    ASSERT_EQ(Listed(path), &entry);
    EXPECT_TRUE(entry.file.IsValid());
    EXPECT_TRUE(entry.notification.IsValid());
    EXPECT_FALSE(OpensExclusively(path)) << "held again";

    // Later the device does go: the handle's registration hears of it first.
    SendToHandle(DBT_DEVICEQUERYREMOVE, entry);
    // Uses the entry's current registration, which is the one active after the device was held
    // again.
    const DEV_BROADCAST_HANDLE complete = HandleBroadcast(nullptr, entry.notification.Get());
    Send(DBT_DEVICEREMOVECOMPLETE, &complete);
    // The handle's remove-complete drops the entry. The interface removal after it adds no second
    // removal event.
    EXPECT_EQ(Listed(path), nullptr);
    RemoveComplete(path, DevIfClassA);
    EXPECT_EQ(Drain(), (std::vector<Announced>{{1, 0, 0x99}, {2, 0, 0x99}}));
}

TEST_F(MonitorTest, RemovalsOfDevicesNotListedAreIgnored) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string listed = MakeDevice("listed", DevIfClassB, FakeDevice{1});
    Arrive(listed, DevIfClassB);
    RemoveComplete(MakeDevice("other", DevIfClassB, FakeDevice{2}), DevIfClassB);
    // A removal matches only when both the name and the class match.
    RemoveComplete(listed, DevIfClassC);  // the same name under another class
    // A registration the monitor never made is ignored.
    const DEV_BROADCAST_HANDLE stranger = HandleBroadcast(nullptr, reinterpret_cast<HDEVNOTIFY>(8));
    Send(DBT_DEVICEQUERYREMOVE, &stranger);
    Send(DBT_DEVICEREMOVECOMPLETE, &stranger);
    EXPECT_NE(Listed(listed), nullptr);
    EXPECT_EQ(Drain(), (std::vector<Announced>{{1, 0, 1}}));
}

// The parts of one device share its serial through their sub-device.
TEST_F(MonitorTest, PartsOfOneDeviceShareTheirSerial) {
    GuardedBuffer region1(300);
    // Both p1 and p2 point at this region, so they share its sub-device.
    WriteRegion(region1.data(), 7, 0x0000000500000006ull);
    GuardedBuffer region2(300);
    // The q parts share this second region, whose identifier is read at a later offset.
    WriteRegion(region2.data(), kLateRegionType, 0x0000000900000001ull);
    ASSERT_EQ(monitor.Init(), ResultOk);

    // A part without a serial takes the listed part's.
    Arrive(MakeDevice("p1", DevIfClassA, FakeDevice{0xAB, true, false, true, region1.data()}),
           DevIfClassA);
    // p2 has serial 0, so it is announced with p1's 0xAB.
    Arrive(MakeDevice("p2", DevIfClassA, FakeDevice{0, true, false, true, region1.data()}),
           DevIfClassA);
    // A listed part without a serial takes the newcomer's.
    const std::string q1 =
        MakeDevice("q1", DevIfClassA, FakeDevice{0, true, false, true, region2.data()});
    Arrive(q1, DevIfClassA);
    // q1 was listed with serial 0. q2 brings 0xCD, which updates q1's entry; q1's own earlier
    // announcement keeps 0.
    Arrive(MakeDevice("q2", DevIfClassA, FakeDevice{0xCD, true, false, true, region2.data()}),
           DevIfClassA);
    // Sub-device 0 is no sub-device: nothing is shared through it.
    GuardedBuffer none(300);
    // This region was never written, so its sub-device is 0, and r1 keeps serial 0 and shares
    // nothing.
    Arrive(MakeDevice("r1", DevIfClassA, FakeDevice{0, true, false, true, none.data()}),
           DevIfClassA);

    EXPECT_EQ(Listed(q1)->serial, 0xCDu);
    EXPECT_EQ(Listed(q1)->subDeviceId, 0x0000000900000001ull) << "read at 268 for this type";
    EXPECT_EQ(Drain(), (std::vector<Announced>{
                           {1, 0, 0xAB}, {1, 0, 0xAB}, {1, 0, 0}, {1, 0, 0xCD}, {1, 0, 0}}));
}

TEST_F(MonitorTest, TheSharedRegionIsReadWithinItsSizeAtItsFullAddress) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    // Where the system allows it, the region lies above 4 GiB, so that its
    // address does not fit 32 bits.
    void* high =
        VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN, PAGE_READWRITE);
    ASSERT_NE(high, nullptr);
    if (sizeof(void*) == 8) {
        EXPECT_GT(reinterpret_cast<uintptr_t>(high), 0xFFFFFFFFull);
    }
    WriteRegion(static_cast<uint8_t*>(high), 1, 0x1234567890ABCDEFull);
    // A region just large enough, ending at a page that cannot be read.
    GuardedBuffer exact(276);
    WriteRegion(exact.data(), kOtherLateRegionType, 0x77);
    // A region too small for the late identifier: read, it would fault.
    GuardedBuffer small(270);
    small.data()[256] = kLateRegionType & 0xFF;
    small.data()[257] = kLateRegionType >> 8;
    // A region across two pages that differ in protection, both readable.
    constexpr size_t kPage = 4096;
    auto* pages = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    // The region starts 262 bytes before the page boundary. The type at offset 256 lies on the
    // first page, made read-only below, and the identifier at 268 lies on the second page.
    uint8_t* straddling = pages + kPage - 262;
    WriteRegion(straddling, kLateRegionType, 0x0000000A0000000Bull);
    DWORD previous = 0;
    ASSERT_TRUE(VirtualProtect(pages, kPage, PAGE_READONLY, &previous));

    const struct {
        const char* name;
        const uint8_t* region;
        uint64_t subDeviceId;
    } cases[] = {{"high", static_cast<uint8_t*>(high), 0x1234567890ABCDEFull},
                 {"exact", exact.data(), 0x77},
                 {"small", small.data(), 0},
                 {"straddling", straddling, 0x0000000A0000000Bull},
                 {"unmapped", nullptr, 0}};
    for (const auto& c : cases) {
        const std::string path =
            MakeDevice(c.name, DevIfClassA, FakeDevice{1, true, false, true, c.region});
        Arrive(path, DevIfClassA);
        ASSERT_NE(Listed(path), nullptr) << c.name;
        EXPECT_EQ(Listed(path)->subDeviceId, c.subDeviceId) << c.name;
    }
    EXPECT_EQ(fakes.maps, 4);
    VirtualFree(pages, 0, MEM_RELEASE);
    VirtualFree(high, 0, MEM_RELEASE);
    // Stops the monitor; its events are not checked here.
    Drain();
}

// Anyone on the desktop can send the window a message: only well-formed
// interface names of the monitored classes lead to a device being opened.
TEST_F(MonitorTest, ForgedArrivalsAreRefusedBeforeAnythingIsOpened) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string path = MakeDevice("dev", DevIfClassA, FakeDevice{5});
    const std::wstring name = Wide(path);
    const std::wstring plainFile = name.substr(4);  // without the \\?\ prefix
    std::wstring otherClass = name;
    // The name carries class B's reference while the broadcast declares class A.
    otherClass.replace(otherClass.find(L"#{"), std::wstring::npos,
                       L"#" + Wide(ClassReference(DevIfClassB)));
    // Cut before "#{", so the name carries no class at all.
    std::wstring noClass = name.substr(0, name.find(L"#{"));
    // A trailing character makes the class reference no longer a whole final element.
    std::wstring classNotLast = name + L"x";

    struct Case {
        const char* name;
        Bytes broadcast;
    };
    const Case cases[] = {
        {"not in the interface form", InterfaceBroadcast(DevIfClassA, plainFile)},
        {"another class in the name", InterfaceBroadcast(DevIfClassA, otherClass)},
        {"no class in the name", InterfaceBroadcast(DevIfClassA, noClass)},
        {"class not a whole element", InterfaceBroadcast(DevIfClassA, classNotLast)},
        {"name beyond the broadcast", InterfaceBroadcast(DevIfClassA, name, -2)},
        {"no room for a name", InterfaceBroadcast(DevIfClassA, L"", -2)},
        {"a class the monitor does not follow", InterfaceBroadcast(kOtherClass, name)},
    };
    for (const Case& c : cases) Send(DBT_DEVICEARRIVAL, c.broadcast.data());
    // A null broadcast and a handle broadcast sent as an arrival are refused too.
    Send(DBT_DEVICEARRIVAL, nullptr);
    const DEV_BROADCAST_HANDLE handle = HandleBroadcast(nullptr, nullptr);
    Send(DBT_DEVICEARRIVAL, &handle);
    // No open was made at all, which shows the checks come before any open.
    EXPECT_TRUE(device.opens.empty());
    EXPECT_TRUE(monitor.Devices().empty());

    // The well-formed names arrive, one with a reference string after the class.
    const std::string folder =
        "\\\\?\\" + Narrow(dir.Path()) + "\\ref#" + ClassReference(DevIfClassA);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string withReference = folder + "\\sub";
    ASSERT_TRUE(FileHandle(CreateFileA(withReference.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr))
                    .IsValid());
    fakes.devices[withReference] = FakeDevice{6};
    Arrive(path, DevIfClassA);
    Arrive(withReference, DevIfClassA);
    EXPECT_EQ(Drain(), (std::vector<Announced>{{1, 0, 5}, {1, 0, 6}}));
}

TEST_F(MonitorTest, APathTooLongToListIsNotAnnounced) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    // A directory name of 260 characters. The monitor does not list this arrival, so it does not
    // announce it either.
    std::string path = "\\\\?\\C:\\" + std::string(260, 'd') + "#" + ClassReference(DevIfClassB);
    fakes.devices[path] = FakeDevice{3};
    Arrive(path, DevIfClassB);
    EXPECT_TRUE(monitor.Devices().empty());
    EXPECT_EQ(Drain(), std::vector<Announced>{});
}

TEST_F(MonitorTest, WaitEventClearsTheWholeRecord) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    Arrive(MakeDevice("dev", DevIfClassC, FakeDevice{0x0102030405060708ull}), DevIfClassC);
    ZnEventArgs args;
    // Filled with 0xCC so that any byte WaitEvent does not clear would show up.
    std::memset(&args, 0xCC, sizeof args);
    int type = 0;
    ASSERT_EQ(monitor.WaitEvent(&type, &args), ResultOk);
    EXPECT_EQ(type, kZnEventArrival);
    ZnEventArgs expected;
    std::memset(&expected, 0, sizeof expected);
    // Class C gives this kind, and the serial keeps all its bytes.
    expected.Kind = kZnEventKindClassCBb2;
    expected.Serial = 0x0102030405060708ull;
    EXPECT_EQ(std::memcmp(&args, &expected, sizeof args), 0)
        << "every byte but kind and serial is 0";
    Drain();
}

TEST_F(MonitorTest, StateErrors) {
    int type = 0;
    ZnEventArgs args;
    EXPECT_EQ(monitor.WaitEvent(&type, &args), ResultNotInitialised);
    // A null type pointer is refused with ResultInvalidArg, even before Init.
    EXPECT_EQ(monitor.WaitEvent(nullptr, &args), ResultInvalidArg);
    ASSERT_EQ(monitor.Init(), ResultOk);
    // A second Init while running is refused with ResultAlreadyExists.
    EXPECT_EQ(monitor.Init(), ResultAlreadyExists);
    EXPECT_EQ(Drain(), std::vector<Announced>{});
    // Once stopped, each later wait keeps returning ResultAborted.
    EXPECT_EQ(monitor.WaitEvent(&type, &args), ResultAborted) << "and stays stopped";
    monitor.Close();
    EXPECT_EQ(monitor.WaitEvent(&type, &args), ResultNotInitialised);
    // After Close, the monitor can be started again and announces arrivals as usual.
    ASSERT_EQ(monitor.Init(), ResultOk) << "a closed monitor starts again";
    Arrive(MakeDevice("again", DevIfClassB, FakeDevice{8}), DevIfClassB);
    EXPECT_EQ(Drain(), (std::vector<Announced>{{1, 0, 8}}));
}

// The watcher may ask a monitor to stop after the monitor has closed; that
// stop has nothing left to end, and the monitor's next start waits as usual.
TEST_F(MonitorTest, AStopAfterCloseIsNotCarriedIntoTheNextInit) {
    ASSERT_EQ(monitor.Init(), ResultOk);
    monitor.Close();
    // A Stop after Close still returns ResultOk, but leaves no stop pending.
    EXPECT_EQ(monitor.Stop(), ResultOk);
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string path = MakeDevice("late", DevIfClassB, FakeDevice{0x51});
    const HWND window = monitor.Window();
    const Bytes broadcast = InterfaceBroadcast(DevIfClassB, Wide(path));
    // Sent from another thread, the arrival is delivered only from inside
    // the wait below.
    Background<bool> arrival([&] {
        SendMessageW(window, WM_DEVICECHANGE, DBT_DEVICEARRIVAL,
                     reinterpret_cast<LPARAM>(broadcast.data()));
        return true;
    });
    int type = 0;
    ZnEventArgs args;
    // The wait receives the arrival instead of ResultAborted, which shows the earlier Stop was not
    // carried over.
    EXPECT_EQ(monitor.WaitEvent(&type, &args), ResultOk);
    EXPECT_EQ(type, kZnEventArrival);
    EXPECT_EQ(args.Serial, 0x51u);
    ASSERT_TRUE(arrival.Finishes());
    // The arrival was the only event.
    EXPECT_EQ(Drain(), std::vector<Announced>{});
}

TEST_F(MonitorTest, CloseLetsGoOfEveryDevice) {
    const std::string listed = MakeDevice("listed", DevIfClassB, FakeDevice{1});
    device.classInterfaces = {{DevIfClassB, {{listed, false, ""}}}};
    ASSERT_EQ(monitor.Init(), ResultOk);
    const std::string arrived = MakeDevice("arrived", DevIfClassC, FakeDevice{2});
    Arrive(arrived, DevIfClassC);
    ASSERT_EQ(monitor.Devices().size(), 2u);
    ASSERT_FALSE(OpensExclusively(listed));
    ASSERT_FALSE(OpensExclusively(arrived));
    // Close releases every held device, whether it was listed at Init or arrived later, and
    // destroys the window.
    monitor.Close();
    EXPECT_TRUE(monitor.Devices().empty());
    EXPECT_EQ(monitor.Window(), nullptr);
    EXPECT_TRUE(OpensExclusively(listed));
    EXPECT_TRUE(OpensExclusively(arrived));
    monitor.Close();  // twice is harmless
}

TEST(Monitor, StopEndsAWaitThatBlocksInAnotherThread) {
    SimulatedDevice device;
    XpGlobalEventsWindows monitor(device);
    // A manual-reset event, not signalled at first. KernelHandle owns it and closes it.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    KernelHandle readyOwner(ready);
    // Init, the wait and Close all run on the owner thread, which owns the window and its message
    // loop.
    Background<ResultCode> owner([&] {
        ResultCode result = monitor.Init();
        SetEvent(ready);
        if (result != ResultOk) return result;
        int type = 0;
        ZnEventArgs args;
        result = monitor.WaitEvent(&type, &args);
        monitor.Close();
        return result;
    });
    ASSERT_EQ(WaitForSingleObject(ready, 10000), WAIT_OBJECT_0);
    // Answered only from inside the owner's message loop: once it returns,
    // the wait is under way.
    SendMessageW(monitor.Window(), WM_NULL, 0, 0);
    // 20 ms without finishing shows the wait is blocking.
    EXPECT_FALSE(owner.FinishesWithin(std::chrono::milliseconds(20)));
    // Stop, called from another thread, ends the blocked wait with ResultAborted.
    EXPECT_EQ(monitor.Stop(), ResultOk);
    ASSERT_TRUE(owner.Finishes());
    EXPECT_EQ(owner.Get(), ResultAborted);
}

TEST(Monitor, AStopBeforeInitEndsTheFirstWait) {
    SimulatedDevice device;
    XpGlobalEventsWindows monitor(device);
    // A Stop before the first Init is kept, so the first wait returns ResultAborted at once. A
    // Stop after Close is not kept.
    EXPECT_EQ(monitor.Stop(), ResultOk);
    ASSERT_EQ(monitor.Init(), ResultOk);
    int type = 0;
    ZnEventArgs args;
    EXPECT_EQ(monitor.WaitEvent(&type, &args), ResultAborted);
}

TEST(Monitor, TheFacadeMakesTheWindowsMonitor) {
    // The factory returns the Windows monitor, not yet initialised.
    std::unique_ptr<IXpGlobalEvents> monitor(Xp::NewGlobalEvents());
    EXPECT_NE(dynamic_cast<XpGlobalEventsWindows*>(monitor.get()), nullptr);
    int type = 0;
    ZnEventArgs args;
    EXPECT_EQ(monitor->WaitEvent(&type, &args), ResultNotInitialised);
}

}  // namespace
