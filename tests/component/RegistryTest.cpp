/*
 * Checks how registry entries are stored, found, replaced and refused, and how a Guid is turned
 * into text and bytes. The RegistryTest cases use real files: the fixture gives each case a fresh
 * folder and a path in it where no file exists yet. A case either goes through Add, Find and
 * Remove, or writes raw text to that path and lets a new Registry read it. The Guid case touches
 * no file and so needs no fixture.
 */
#include <fstream>

#include "TempRegistry.h"
#include "component/Registry.h"

using namespace component;

namespace {

const Guid kId1{0x11111111, 0x2222, 0x3333, {4, 4, 5, 5, 5, 5, 5, 5}};
const Guid kId2{0xAAAAAAAA, 0xBBBB, 0xCCCC, {0xDD, 0xDD, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}};

class RegistryTest : public TempRegistry {
protected:
    // Goes round Add, so a case can store text that Add would refuse. The stream is a temporary,
    // closed at the end of the statement, so the text is on disk before a Registry reads it.
    void WriteFile(const std::string& text) { std::ofstream(file_) << text; }
};

TEST_F(RegistryTest, EntriesRoundTripAndReplaceWhole) {
    const Registry r(file_);
    // The outer result tells whether the lookup worked, the inner optional whether there is an
    // entry. A missing file is a lookup that worked and found nothing.
    EXPECT_FALSE(r.Find("Quorbel.CAxQuorbel").value().has_value()); // no file yet

    ASSERT_TRUE(r.Add({"Quorbel.CAxQuorbel", "/opt/a/libQuorbel.so", "QuorbelCreate", kId1}));
    ASSERT_TRUE(r.Add({"Other.Thing", "/opt/b/libOther.so", "OtherCreate", kId2}));
    auto found = r.Find("quorbel.caxquorbel").value(); // identifiers are case-blind
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->library, "/opt/a/libQuorbel.so");
    EXPECT_EQ(found->factory, "QuorbelCreate");
    EXPECT_EQ(found->classId, kId1);

    // Adding a known identifier replaces its entry; the second lookup shows that the other entry
    // survived the change.
    ASSERT_TRUE(r.Add({"Quorbel.CAxQuorbel", "/opt/c/libQuorbel.so", "QuorbelCreate", kId1}));
    EXPECT_EQ(r.Find("Quorbel.CAxQuorbel").value()->library, "/opt/c/libQuorbel.so");
    EXPECT_EQ(r.Find("Other.Thing").value()->classId, kId2);

    // Removal restricted to one library leaves another library's entry.
    ASSERT_TRUE(r.Remove("Other.Thing", std::filesystem::path("/opt/x/libOther.so")));
    EXPECT_TRUE(r.Find("Other.Thing").value().has_value());
    ASSERT_TRUE(r.Remove("Other.Thing", std::filesystem::path("/opt/b/libOther.so")));
    EXPECT_FALSE(r.Find("Other.Thing").value().has_value());
    // Removing what was never there counts as success.
    EXPECT_TRUE(r.Remove("Never.Registered"));
    EXPECT_TRUE(r.Find("Quorbel.CAxQuorbel").value().has_value());

    // No temporary file is left beside the registry.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, DamagedEntriesAreErrors) {
    // Each text breaks one rule: a relative library path, a factory name with spaces, a last
    // ClassId group of 11 digits instead of 12, and no ClassId at all.
    const char* damaged[] = {
        "[A.B]\nLibrary=relative/lib.so\nFactory=Make\nClassId={11111111-2222-3333-4444-555555555555}\n",
        "[A.B]\nLibrary=/abs/lib.so\nFactory=not a symbol\nClassId={11111111-2222-3333-4444-555555555555}\n",
        "[A.B]\nLibrary=/abs/lib.so\nFactory=Make\nClassId={11111111-2222-3333-4444-55555555555}\n",
        "[A.B]\nLibrary=/abs/lib.so\nFactory=Make\n",
    };
    for (const char* text : damaged) {
        WriteFile(text);
        const auto found = Registry(file_).Find("A.B");
        // Damage has to be told apart from absence, which would be an ok result holding an empty
        // optional.
        ASSERT_FALSE(found.ok()) << text;
        EXPECT_EQ(found.error().number, ErrCantCreateObject);
    }
    // Comments, blanks and other sections are read past.
    WriteFile(
        "; note\n\n[X]\nk=v\n[ A.B ]\n Library = /abs/lib.so \nFactory=Make\r\n"
        "ClassId={11111111-2222-3333-4444-555555555555}\n");
    // Passes only if the spaces inside the brackets and around key and value are dropped, and the
    // carriage return after Make does not spoil the factory name.
    EXPECT_EQ(Registry(file_).Find("A.B").value()->library, "/abs/lib.so");
}

TEST_F(RegistryTest, InvalidEntriesAreRefused) {
    // One broken rule each: empty identifier, leading digit, a bracket that would close the
    // section header early, relative path, a line break that would split the Library line, and a
    // hyphen in the factory name.
    const ClassEntry invalid[] = {
        {"", "/abs/lib.so", "Make", kId1},          {"1Bad", "/abs/lib.so", "Make", kId1},
        {"Bad]Id", "/abs/lib.so", "Make", kId1},    {"Good.Id", "relative.so", "Make", kId1},
        {"Good.Id", "/abs/lib\n.so", "Make", kId1}, {"Good.Id", "/abs/lib.so", "Ma-ke", kId1},
    };
    for (const ClassEntry& e : invalid)
        EXPECT_EQ(Registry(file_).Add(e).error().number, ErrInvalidCall) << e.progId << " " << e.library;
    // An entry is refused before anything is written, so not even an empty file appears.
    EXPECT_FALSE(std::filesystem::exists(file_));
}

TEST_F(RegistryTest, DefaultFollowsTheEnvironment) {
    EXPECT_EQ(Registry::Default().File(), file_);
    unsetenv("QUORBEL_COMPONENT_REGISTRY");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    EXPECT_EQ(Registry::Default().File(), dir_ / "Quorbel" / "components.ini");
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(GuidTest, TextFormAndResource) {
    const auto g = Guid::Parse("{0a1B2c3D-4e5F-6071-8293-a4B5c6D7e8F9}");
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(g->ToString(), "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(Guid::Parse(g->ToString()), g);
    // In turn: empty, no braces, G as a digit, a plus for a hyphen, no closing brace.
    for (const char* bad : {"", "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}",
                            "{0A1B2C3D+4E5F-6071-8293-A4B5C6D7E8F9}", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"})
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;

    // A 32-bit length of 16 comes first, low byte first, then the Guid with its number fields also
    // low byte first: 0x04030201 becomes 1, 2, 3, 4 and 0x0605 becomes 5, 6. The last eight bytes
    // keep their order.
    constexpr auto r = InterfaceIdResource(Guid{0x04030201, 0x0605, 0x0807, {9, 10, 11, 12, 13, 14, 15, 16}});
    const std::array<std::uint8_t, 20> expected{16, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(r, expected);
}

} // namespace
