/*
 * Loads a test plug-in and checks its exports, its string table and the lifetime of the handle,
 * then maps addresses back to the modules that hold them. A failed load gives an empty handle with
 * a reason instead of throwing. Loads are counted, so the plug-in stays usable until the last
 * handle is freed or destroyed. Paths are compared as files rather than as text.
 */
#include "win32/Library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "win32/ErrorMode.h"
#include "win32/Module.h"
#include "win32/StringTable.h"
#include "win32/Thread.h"

namespace win32 {
namespace {

namespace fs = std::filesystem;

using Answer = int (*)();

// Asks the file system whether both names reach the same file, so links and relative paths do not
// matter. The overload with an error code returns false for a missing file instead of throwing.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// Serves as an address inside the test program itself.
int localFunction() {
    return 0;
}

TEST(Library, LoadsAPlugInAndFindsItsExport) {
    const Library plugin = LoadLibrary(WIN32_TEST_PLUGIN);
    ASSERT_TRUE(plugin) << plugin.error();
    EXPECT_TRUE(plugin.error().empty());
    // Exports come back untyped, so the cast must match the plug-in's real signature.
    auto answer = reinterpret_cast<Answer>(GetProcAddress(plugin, "pluginAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
}

TEST(Library, MissingExportIsNull) {
    const Library plugin = LoadLibrary(WIN32_TEST_PLUGIN);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(GetProcAddress(plugin, "AddCustomAIChannel"), nullptr);
    EXPECT_EQ(GetProcAddress(plugin, nullptr), nullptr);
    // An empty handle finds nothing, even for a name the plug-in does export.
    EXPECT_EQ(GetProcAddress(Library(), "pluginAnswer"), nullptr);
}

// Paths that do not name a loadable library, each refused with the reason.
struct BadPlugIn : ::testing::Test {
    void SetUp() override {
        // The process number keeps test processes that run side by side out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("win32-library-test-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a test tries to load it.
        std::ofstream(folder / "notalibrary.so") << "this is no shared library\n";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(BadPlugIn, EveryFailureLeavesNoHandleAndSaysWhy) {
    // Three kinds of failure: no file, a file with the wrong contents, and a folder.
    for (const std::string& path :
         {(folder / "absent.so").string(), (folder / "notalibrary.so").string(), folder.string()}) {
        const Library library = LoadLibrary(path);
        EXPECT_FALSE(library) << path;
        EXPECT_NE(library.error().find(path), std::string::npos) << library.error();
        EXPECT_EQ(library.module(), nullptr);
    }
}

TEST(Library, EmptyPathIsRefusedRatherThanGivingTheMainProgram) {
    const Library library = LoadLibrary("");
    EXPECT_FALSE(library);
    EXPECT_FALSE(library.error().empty());
}

TEST(Library, FreeLibraryUnloadsOnceAndEmptiesTheHandle) {
    Library plugin = LoadLibrary(WIN32_TEST_PLUGIN);
    ASSERT_TRUE(plugin);
    // Freeing also empties the handle, which is why the second call has nothing to free and
    // returns false.
    EXPECT_TRUE(FreeLibrary(plugin));
    EXPECT_FALSE(plugin);
    EXPECT_FALSE(FreeLibrary(plugin));
}

TEST(Library, EachLoadKeepsTheLibraryLoadedUntilItGoes) {
    Library first = LoadLibrary(WIN32_TEST_PLUGIN);
    Library second = LoadLibrary(WIN32_TEST_PLUGIN);
    ASSERT_TRUE(first && second);
    // Both loads give the same module, so freeing the first must not take the code away from the
    // second.
    EXPECT_EQ(first.module(), second.module());
    FreeLibrary(first);
    auto answer = reinterpret_cast<Answer>(GetProcAddress(second, "pluginAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
}

TEST(Library, MovingHandsTheLoadOver) {
    Library first = LoadLibrary(WIN32_TEST_PLUGIN);
    Library second = std::move(first);
    // Were the old handle still filled, the one load would be released twice.
    EXPECT_FALSE(first);
    EXPECT_NE(GetProcAddress(second, "pluginAnswer"), nullptr);
}

TEST(Library, PlugInStringTableLivesWhileItIsLoaded) {
    Library plugin = LoadLibrary(WIN32_TEST_PLUGIN);
    ASSERT_TRUE(plugin);
    // Saved first, because freeing empties the handle. Afterwards the value serves only to show
    // that the table is gone.
    const HMODULE module = plugin.module();
    EXPECT_EQ(LoadString(module, 100), u"TestPlugin");
    // The text comes back as stored, with %n left unexpanded.
    EXPECT_EQ(LoadString(module, 1000), u"The plug-in's message.%n");
    FreeLibrary(plugin);
    EXPECT_EQ(LoadString(module, 100), u"");
}

TEST(Library, LoadsUnderTheErrorModeThatSuppressesTheOpenFileBox) {
    const UINT before = GetErrorMode();
    {
        const ScopedErrorMode quiet(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        EXPECT_FALSE(LoadLibrary(WIN32_TEST_PLUGIN ".absent"));
    }
    // The scope restores the mode although the load inside it failed.
    EXPECT_EQ(GetErrorMode(), before);
}

TEST(Module, PathOfTheModuleHoldingAFunction) {
    const Library plugin = LoadLibrary(WIN32_TEST_PLUGIN);
    ASSERT_TRUE(plugin);
    const void* pluginFunction = GetProcAddress(plugin, "pluginAnswer");
    const HMODULE module = GetModuleHandleFromAddress(pluginFunction);
    // An address inside the plug-in leads to the same module that loading it gave.
    EXPECT_EQ(module, plugin.module());
    const std::string path = GetModuleFileName(module);
    EXPECT_TRUE(fs::path(path).is_absolute()) << path;
    EXPECT_TRUE(sameFile(path, WIN32_TEST_PLUGIN)) << path;
}

TEST(Module, MainProgramAndLinkedLibraryAreModulesToo) {
    const std::string program =
        GetModuleFileName(GetModuleHandleFromAddress(reinterpret_cast<void*>(&localFunction)));
    // /proc/self/exe is Linux's link to the running program.
    EXPECT_TRUE(sameFile(program, "/proc/self/exe")) << program;

    const std::string library =
        GetModuleFileName(GetModuleHandleFromAddress(reinterpret_cast<void*>(&Sleep)));
    // Sleep lives in the linked library, so its address must lead there and not to the program.
    EXPECT_EQ(fs::path(library).filename(), "libdaqwin32.so") << library;
    EXPECT_TRUE(fs::path(library).is_absolute()) << library;
}

TEST(Module, AddressOutsideEveryModuleHasNoModule) {
    const int onTheStack = 0;
    // The stack belongs to no module's image.
    EXPECT_EQ(GetModuleHandleFromAddress(&onTheStack), nullptr);
    EXPECT_EQ(GetModuleHandleFromAddress(nullptr), nullptr);
    // A null module gives an empty path, so the result of a failed lookup can be passed straight
    // on.
    EXPECT_EQ(GetModuleFileName(nullptr), "");
}

}  // namespace
}  // namespace win32
