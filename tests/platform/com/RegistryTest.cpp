/*
 * Exercises the file-backed registry through its Win32-style calls and the CRegKey wrapper, from
 * single keys and values to damaged files and competing writers. Each test gets its own
 * TempRegistry, so it starts without a registry file and its folder is removed afterwards. Several
 * tests go around the API to edit, copy or inspect the file, then read through the API again to
 * see whether memory and disk agree. Tests that point the registry at another path set it back
 * before they end.
 */
#include "com/Registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TempRegistry.h"
#include "com/RegKey.h"
#include "com/Text.h"

namespace {

class Registry : public testing::Test {
  protected:
    static std::u16string read(const char16_t* path, const char16_t* name = nullptr) {
        return readClassesRoot(path, name);
    }
    // A key that cannot be opened also counts as 0, so a result of 0 does not prove that the key
    // exists.
    static DWORD subkeyCount(const char16_t* path) {
        CRegKey key;
        DWORD subkeys = 0;
        if (key.Open(HKEY_CLASSES_ROOT, path) != ERROR_SUCCESS) return 0;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr);
        return subkeys;
    }
    // Writes the default value of the key, creating the key first if it is missing. An error from
    // Create is returned as it is, and then no value is written.
    static LONG set(const std::u16string& path, const std::u16string& value) {
        CRegKey key;
        const LONG rc = key.Create(HKEY_CLASSES_ROOT, path.c_str());
        return rc == ERROR_SUCCESS ? key.SetStringValue(nullptr, value) : rc;
    }

    TempRegistry registry_;
};

TEST_F(Registry, CreatesKeysWithDefaultAndNamedValues) {
    CRegKey key;
    DWORD disposition = 0;
    HKEY raw = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{X}\\InprocServer32", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &raw, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    // The wrapper owns the handle from here on, so it must not be closed by hand. The handle of
    // the second create below is not attached and therefore needs its own RegCloseKey.
    key.Attach(raw);
    ASSERT_EQ(key.SetStringValue(nullptr, u"/opt/orvandel.so"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue(u"ThreadingModel", u"both"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue(u"Count", 7), ERROR_SUCCESS);

    EXPECT_EQ(read(u"clsid\\{x}\\inprocserver32"), u"/opt/orvandel.so");  // case ignored
    EXPECT_EQ(read(u"CLSID\\{X}\\InprocServer32", u"THREADINGMODEL"), u"both");
    DWORD count = 0;
    EXPECT_EQ(key.QueryDWORDValue(u"Count", count), ERROR_SUCCESS);
    EXPECT_EQ(count, 7u);
    std::u16string text;
    EXPECT_EQ(key.QueryStringValue(u"Count", text), ERROR_INVALID_PARAMETER);  // not a string
    EXPECT_EQ(key.QueryStringValue(u"Missing", text), ERROR_FILE_NOT_FOUND);

    // This key was not created by a call of its own. It exists because creating InprocServer32
    // made the missing parents too, hence the other disposition.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{X}", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &raw, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(raw);
}

TEST_F(Registry, QueryReportsSizesAndShortBuffers) {
    ASSERT_EQ(set(u"Key", u"abc"), ERROR_SUCCESS);
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, u"Key"), ERROR_SUCCESS);
    DWORD type = 0, size = 0;
    // Without a data buffer the call only reports the type and the size in bytes, so a caller can
    // ask first and allocate afterwards.
    ASSERT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 8u);  // three characters and the NUL
    // Two characters are 4 bytes, half of what the value needs. The call must fail and still put
    // the full 8 into size, so that a retry knows how much to provide.
    char16_t small[2];
    size = sizeof small;
    EXPECT_EQ(
        RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(small), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
}

TEST_F(Registry, EnumeratesInNameOrder) {
    // The keys are created out of order, so the sorted result cannot come from the order of
    // creation. The last path also creates gamma, and its child deep must not show up among the
    // direct subkeys of Root.
    for (const char16_t* name : {u"Root\\beta", u"Root\\Alpha", u"Root\\gamma\\deep"})
        ASSERT_EQ(set(name, u"x"), ERROR_SUCCESS);
    CRegKey root;
    ASSERT_EQ(root.Open(HKEY_CLASSES_ROOT, u"Root"), ERROR_SUCCESS);
    std::vector<std::u16string> names;
    std::u16string name;
    // The index counts up until the call fails; with three subkeys the indices 0 to 2 succeed and
    // 3 answers that there are no more.
    for (DWORD i = 0; root.EnumKey(i, name) == ERROR_SUCCESS; ++i) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
    EXPECT_EQ(root.EnumKey(3, name), ERROR_NO_MORE_ITEMS);

    CRegKey leaf;
    ASSERT_EQ(leaf.Open(HKEY_CLASSES_ROOT, u"Root\\Alpha"), ERROR_SUCCESS);
    ASSERT_EQ(leaf.SetStringValue(u"b", u"2"), ERROR_SUCCESS);
    char16_t valueName[16];
    DWORD length = 16;
    ASSERT_EQ(RegEnumValueW(leaf, 0, valueName, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(valueName, length), u"");  // the default value sorts first
    // The length is capacity on the way in and the length of the name on the way out. The call
    // above left 0 in it, so the capacity has to be set again before each further call.
    length = 16;
    ASSERT_EQ(RegEnumValueW(leaf, 1, valueName, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(valueName, length), u"b");
    length = 16;
    EXPECT_EQ(RegEnumValueW(leaf, 2, valueName, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
}

TEST_F(Registry, DeletesWholeTreesAndOnlyLeavesWithDeleteKey) {
    ASSERT_EQ(set(u"Tree\\a\\b", u"x"), ERROR_SUCCESS);
    ASSERT_EQ(set(u"Tree\\c", u"y"), ERROR_SUCCESS);
    // RegDeleteKeyW refuses a key that still has subkeys: a holds b and stays, while b is a leaf
    // and can go. RegDeleteTreeW has no such limit.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"Tree\\a"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"Tree\\a\\b"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"Tree"), ERROR_SUCCESS);
    EXPECT_EQ(read(u"Tree\\c"), u"<no key>");
    EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"Tree"), ERROR_FILE_NOT_FOUND);
    // The name is looked up as a subkey below the root, where none is called that. It must not be
    // taken for the root itself, or the whole tree would be deleted.
    EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"HKEY_CLASSES_ROOT"), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, HandleOfADeletedKeyAnswersKeyDeleted) {
    ASSERT_EQ(set(u"Gone", u"x"), ERROR_SUCCESS);
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, u"Gone"), ERROR_SUCCESS);
    // The deletion goes by path while the handle in key stays open, so the query and the write
    // below run on a handle whose key is gone.
    ASSERT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"Gone"), ERROR_SUCCESS);
    std::u16string value;
    EXPECT_EQ(key.QueryStringValue(nullptr, value), ERROR_KEY_DELETED);
    EXPECT_EQ(key.SetStringValue(nullptr, u"y"), ERROR_KEY_DELETED);
    EXPECT_EQ(read(u"Gone"), u"<no key>");  // the write did not bring it back
}

TEST_F(Registry, RefusesBadArguments) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(nullptr, u"x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
    // The path holds two backslashes in a row, which leaves an empty key name between a and b.
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CLASSES_ROOT, u"a\\\\b", 0, nullptr, 0, 0, nullptr, &key, nullptr),
        ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Missing", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
    CRegKey root;
    ASSERT_EQ(root.Create(HKEY_CLASSES_ROOT, u"K"), ERROR_SUCCESS);
    // A DWORD takes four bytes, so two bytes of data do not fit the declared type and are refused
    // instead of being filled up.
    const BYTE two[2] = {1, 2};
    EXPECT_EQ(RegSetValueExW(root, u"d", 0, REG_DWORD, two, 2), ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, PersistsInTheFileAndSeesOtherWriters) {
    // The micro sign lies outside ASCII: one UTF-16 unit but two bytes in UTF-8. The value
    // therefore also tests the text conversion on the way to the file and back.
    ASSERT_EQ(set(u"Persisted", u"\u00B5V"), ERROR_SUCCESS);
    EXPECT_NE(registry_.contents().find("Persisted"), std::string::npos);

    // Another writer replaces the file: the next read sees its contents.
    std::string text = registry_.contents();
    // The 9 is the length of the old name. Only the key name changes, so the stored value must
    // turn up unchanged under the new one.
    text.replace(text.find("Persisted"), 9, "Rewritten");
    const std::string temp = registry_.file() + ".other";
    std::ofstream(temp) << text;
    // A rename within one folder swaps the file in a single step, so a reader finds either the old
    // contents or the new ones.
    std::filesystem::rename(temp, registry_.file());
    EXPECT_EQ(read(u"Rewritten"), u"\u00B5V");
    EXPECT_EQ(read(u"Persisted"), u"<no key>");
}

TEST_F(Registry, FileKeepsEveryValueExactly) {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, u"Exact"), ERROR_SUCCESS);
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};  // not representable as UTF-8 text
    const BYTE binary[] = {0, 1, 0xFE, 0xFF};
    ASSERT_EQ(key.SetStringValue(u"lone", lone), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue(u"emoji", u"\U0001F600 \u00B5"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue(u"dword", 0xFFFFFFFFu), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"binary", 0, REG_BINARY, binary, sizeof binary), ERROR_SUCCESS);
    key.Close();

    // Read back from a copy of the file, so nothing comes from memory.
    const std::string copy = registry_.dir() + "/copy.json";
    std::filesystem::copy_file(registry_.file(), copy);
    daqcom::setRegistryPath(copy);
    ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, u"Exact"), ERROR_SUCCESS);
    std::u16string text;
    ASSERT_EQ(key.QueryStringValue(u"lone", text), ERROR_SUCCESS);
    EXPECT_EQ(text, lone);
    ASSERT_EQ(key.QueryStringValue(u"emoji", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"\U0001F600 \u00B5");
    DWORD number = 0;
    ASSERT_EQ(key.QueryDWORDValue(u"dword", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 0xFFFFFFFFu);
    // The buffer is larger than the four stored bytes, so the vectors below match only if the call
    // sets size to 4. Inside this test the array hides the read() of the fixture.
    BYTE read[8];
    DWORD size = sizeof read, type = 0;
    ASSERT_EQ(RegQueryValueExW(key, u"binary", nullptr, &type, read, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::vector<BYTE>(read, read + size), std::vector<BYTE>(binary, binary + 4));
    daqcom::setRegistryPath(registry_.file());
}

TEST_F(Registry, PathComesFromTheApiThenTheEnvironment) {
    EXPECT_EQ(daqcom::registryPath(), registry_.file());
    // An empty path withdraws the one set through the API. This has to happen before the
    // environment variable can take effect, since the API path wins.
    daqcom::setRegistryPath("");
    setenv("DAQCOM_REGISTRY", "/tmp/elsewhere.json", 1);
    EXPECT_EQ(daqcom::registryPath(), "/tmp/elsewhere.json");
    unsetenv("DAQCOM_REGISTRY");
    // With neither source set, a default path remains.
    EXPECT_NE(daqcom::registryPath().find("daqstack/registry.json"), std::string::npos);
    daqcom::setRegistryPath(registry_.file());
}

// A registry file whose HKEY_CLASSES_ROOT holds a chain of `levels` keys below it.
std::string nestedFile(std::size_t levels) {
    std::string file = R"({"format":"daqcom-registry","version":1,"roots":{"HKEY_CLASSES_ROOT":)";
    for (std::size_t level = 0; level < levels; ++level) file += R"({"values":{},"keys":{"k":)";
    file += R"({"values":{},"keys":{}})";
    // Each level left two braces open, one for the key and one for its keys object, so each needs
    // two closing ones. The final pair closes the roots object and the file object. With levels =
    // 1 the root holds a single empty key k.
    for (std::size_t level = 0; level < levels; ++level) file += "}}";
    return file + "}}";
}

// One way to spoil a registry file: apply receives the text of a good file and returns the damaged
// text. The lambdas capture nothing, so they convert to a plain function pointer. The name becomes
// part of the test name, so it must be unique and limited to characters GoogleTest accepts there.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& good);
};

class CorruptRegistry : public testing::TestWithParam<Damage> {
  protected:
    TempRegistry registry_;
};

// Creating and deleting would both rewrite a healthy file. Over a damaged one they must fail
// before they write, or the contents that someone might still recover would be replaced by a
// nearly empty registry.
TEST_P(CorruptRegistry, AnswersAnErrorAndKeepsTheFile) {
    CRegKey key;
    // A good file with one key has to exist first, because some of the damages cut or extend its
    // text instead of replacing it.
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, u"Precious"), ERROR_SUCCESS);
    key.Close();
    const std::string damaged = GetParam().apply(registry_.contents());
    registry_.write(damaged);

    EXPECT_EQ(key.Open(HKEY_CLASSES_ROOT, u"Precious"), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(key.Create(HKEY_CLASSES_ROOT, u"New"), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"Precious"), ERROR_REGISTRY_CORRUPT);
    EXPECT_EQ(registry_.contents(), damaged);
    EXPECT_NE(daqcom::registryLastError().find(registry_.file()), std::string::npos);
    EXPECT_NE(daqcom::registryLastError().find("corrupt"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, CorruptRegistry,
    testing::Values(
        Damage{"Truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"Garbage", [](const std::string&) { return std::string("\x01\x02garbage"); }},
        Damage{"OtherJson", [](const std::string&) { return std::string("{\"a\": 1}"); }},
        Damage{"BadValue",
               [](const std::string&) {
                   // This is well-formed JSON with the expected header. What makes it corrupt is
                   // the negative number, which an unsigned DWORD cannot hold.
                   return std::string(
                       R"({"format":"daqcom-registry","version":1,"roots":{"HKEY_CLASSES_ROOT":)"
                       R"({"values":{"":{"type":4,"dword":-3}},"keys":{}}}})");
               }},
        // The parser would stop at the NUL, and the next write would drop what follows it.
        Damage{"BytesAfterANul",
               [](const std::string& s) { return s + std::string(1, '\0') + "{\"more\": 1}"; }},
        Damage{"KeysFiveThousandLevelsDeep", [](const std::string&) { return nestedFile(5000); }},
        // With the root, 513 levels: one more than a key path may have.
        Damage{"KeysOneLevelTooDeep", [](const std::string&) { return nestedFile(512); }}),
    [](const auto& test) { return std::string(test.param.name); });

// A key path of n levels below HKEY_CLASSES_ROOT.
std::u16string pathOfLevels(std::size_t levels) {
    // The first k is already in place, so the loop starts at 1: three levels give k\k\k.
    std::u16string path = u"k";
    for (std::size_t level = 1; level < levels; ++level) path += u"\\k";
    return path;
}

// Tests both sides of the depth limit: 511 levels below the root work, one more is refused. The
// reader of the file draws the same line, so a key that could be created can also be loaded again.
TEST_F(Registry, KeysGoAsDeepAsOnWindowsAndTheFileReadsBack) {
    CRegKey key;
    // With the root, 512 levels.
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, pathOfLevels(511).c_str()), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue(u"deep", u"bottom"), ERROR_SUCCESS);
    key.Close();
    EXPECT_EQ(key.Create(HKEY_CLASSES_ROOT, pathOfLevels(512).c_str()), ERROR_INVALID_PARAMETER);

    daqcom::setRegistryPath("");
    daqcom::setRegistryPath(registry_.file());  // read the file afresh
    EXPECT_EQ(read(pathOfLevels(511).c_str(), u"deep"), u"bottom");
}

// An unpaired surrogate would be written as U+FFFD, so two such names would come back as one.
TEST_F(Registry, NamesThatAreNoUtf16TextAreRefused) {
    CRegKey key;
    // The first name ends in a high surrogate with nothing after it; the second has a low
    // surrogate with no high one before it. Each is tried as a key name and as a value name.
    for (const std::u16string& name : {std::u16string(u"A") + char16_t(0xD800),
                                       std::u16string(u"A") + char16_t(0xDC00) + u"B"}) {
        EXPECT_EQ(key.Create(HKEY_CLASSES_ROOT, name.c_str()), ERROR_INVALID_PARAMETER);
        ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, u"Surrogates"), ERROR_SUCCESS);
        EXPECT_EQ(key.SetStringValue(name.c_str(), u"x"), ERROR_INVALID_PARAMETER);
        key.Close();
    }
    // A high surrogate followed by a low one is valid text: D83D and DE00 together encode the
    // single character U+1F600.
    const std::u16string paired = std::u16string(u"A") + char16_t(0xD83D) + char16_t(0xDE00);
    ASSERT_EQ(set(paired, u"smile"), ERROR_SUCCESS);
    EXPECT_EQ(read(paired.c_str()), u"smile");
    EXPECT_EQ(subkeyCount(u"Surrogates"), 0u);
}

// A writer killed between writing its temporary file and renaming it leaves the file behind;
// the next write removes it, but not the temporary file of a writer still alive.
TEST_F(Registry, TemporaryFilesOfKilledWritersAreRemoved) {
    // The child exits at once and serves only to supply the process id of a writer that is dead.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    // Without this wait the child would remain as a zombie, and its id would still belong to an
    // existing process.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    // The process id in the file name tells whether the writer is still alive. The parent of the
    // test process stands in for a living writer. The third file carries the dead id but not the
    // name of the registry file, so the cleanup has to leave it alone.
    const std::string stale = registry_.file() + ".tmp." + std::to_string(child) + ".0";
    const std::string live = registry_.file() + ".tmp." + std::to_string(getppid()) + ".3";
    const std::string other = registry_.dir() + "/unrelated.tmp." + std::to_string(child) + ".0";
    for (const std::string& file : {stale, live, other}) std::ofstream(file) << "{";

    ASSERT_EQ(set(u"AfterTheKill", u"yes"), ERROR_SUCCESS);

    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(read(u"AfterTheKill"), u"yes");
}

TEST_F(Registry, AFolderThatCannotHoldTheFileIsNamed) {
    // A folder cannot be made below a regular file, whatever the permissions, so this fails even
    // when the tests run as root.
    std::ofstream(registry_.dir() + "/plain") << "a file, not a folder";
    const std::string folder = registry_.dir() + "/plain/sub";
    daqcom::setRegistryPath(folder + "/registry.json");

    CRegKey key;
    EXPECT_EQ(key.Create(HKEY_CLASSES_ROOT, u"Anything"), ERROR_CANTWRITE);
    EXPECT_NE(daqcom::registryLastError().find("registry folder '" + folder + "'"),
              std::string::npos)
        << daqcom::registryLastError();
    daqcom::setRegistryPath(registry_.file());
}

TEST_F(Registry, ConcurrentThreadsKeepEachOthersKeys) {
    // A change replaces the whole file, so two writers starting from the same old contents would
    // lose one of the keys. All names differ, from t0k0 to t5k14, so a lost or failed write shows
    // as a count below 6 * 15 = 90.
    constexpr int kThreads = 6, kKeys = 15;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int k = 0; k < kKeys; ++k)
                set(daqcom::toWide("Threads\\t" + std::to_string(t) + "k" + std::to_string(k)),
                    u"v");
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(subkeyCount(u"Threads"), DWORD{kThreads * kKeys});
}

TEST_F(Registry, ConcurrentProcessesKeepEachOthersKeys) {
    constexpr int kProcesses = 4, kKeys = 15;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            // The call to set stands before ok in the condition, so a failed write is remembered
            // but does not keep the remaining keys from being written.
            for (int k = 0; k < kKeys; ++k)
                ok = set(daqcom::toWide("Procs\\p" + std::to_string(p) + "k" + std::to_string(k)),
                         u"v") == ERROR_SUCCESS &&
                     ok;
            // _exit skips the destructors. A normal return would run the cleanup of TempRegistry
            // in the child and delete the folder the other processes still use, and the child
            // would go on running tests.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // All children must have ended before the keys are counted, or some writes might still be
    // under way.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(subkeyCount(u"Procs"), DWORD{kProcesses * kKeys});
}

}  // namespace
