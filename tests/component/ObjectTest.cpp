/*
 * These tests use the fake class library as a client would: the library is loaded, registers
 * itself, and its objects are created by name and called through late binding. An argument travels
 * from a Variant through conversion and defaults to the member, and the result or the failure
 * comes back in a Result. Registration has to come before the first CreateObject, and the fixture
 * sees to that for each test.
 */
#include <dlfcn.h>

#include <fstream>

#include "TempRegistry.h"
#include "component/Abi.h"
#include "component/Object.h"

using namespace component;

namespace {

class ObjectTest : public TempRegistry {
protected:
    // The base class prepares the registry first, because the library's registration writes into
    // it.
    void SetUp() override {
        TempRegistry::SetUp();
        handle_ = dlopen(FAKE_CLASS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        ASSERT_EQ(Entry(QC_REGISTER_SERVER)(), 0);
    }
    void TearDown() override {
        dlclose(handle_);
        TempRegistry::TearDown();
    }
    QcRegisterFn Entry(const char* name) { return reinterpret_cast<QcRegisterFn>(dlsym(handle_, name)); }
    // Returns an empty Object when creation fails. A fatal ASSERT cannot be used in a function
    // that returns a value, so the failure is recorded with EXPECT and the test goes on.
    Object Fake() {
        auto created = CreateObject(u"Fake.Class");
        EXPECT_TRUE(created.ok()) << (created.ok() ? ""
                                                   : std::string(created.error().description.begin(),
                                                                 created.error().description.end()));
        return created.ok() ? created.value() : Object();
    }
    static bool Contains(const Error& e, std::u16string_view part) {
        return e.description.find(part) != std::u16string::npos;
    }
    void* handle_ = nullptr;
};

TEST_F(ObjectTest, SelfRegistrationNamesTheLibraryItself) {
    const auto entry = Registry::Default().Find("Fake.Class").value();
    ASSERT_TRUE(entry.has_value());
    // Compares the files themselves, so a different spelling of the same path still passes.
    EXPECT_TRUE(std::filesystem::equivalent(entry->library, FAKE_CLASS_LIBRARY));
    EXPECT_EQ(entry->factory, "FakeCreate");

    ASSERT_EQ(Entry(QC_UNREGISTER_SERVER)(), 0);
    EXPECT_FALSE(Registry::Default().Find("Fake.Class").value().has_value());
    EXPECT_EQ(CreateObject(u"Fake.Class").error().number, ErrCantCreateObject);
}

// One call by name with its arguments and the value it should return, result type included where
// the literal sets one.
struct CallCase {
    const char16_t* member;
    std::vector<Variant> args;
    Variant expected;
};

TEST_F(ObjectTest, LateBoundCallsConvertArgumentsAndFillDefaults) {
    const CallCase cases[] = {
        {u"Add", {2, 3}, 5},
        {u"Add", {2}, 12},                     // declared default 10
        {u"Add", {2, Variant::Missing()}, 12}, // omitted in place
        {u"Add", {2.5, 0}, 2},                 // half to even
        {u"Add", {u" 7 ", 1}, 8},
        {u"Add", {true, 0}, -1}, // a true Boolean is -1
        {u"add", {1, 1}, 2},     // names are case-blind
        {u"Negate", {false}, true},
        {u"Negate", {}, false}, // default True
        {u"Negate", {5}, false},
        {u"Negate", {u"false"}, true},
        {u"Describe", {}, u"id=0 text= off"}, // no declared default: the zero of the type
        {u"Describe", {3, u"x", true}, u"id=3 text=x on"},
        {u"Twice", {1.25}, 2.5f},
        {u"Twice", {2}, 4.0f},
    };
    const Object o = Fake();
    for (const CallCase& c : cases) {
        const auto r = o.Invoke(c.member, c.args);
        ASSERT_TRUE(r.ok()) << std::string(c.member, c.member + std::char_traits<char16_t>::length(c.member));
        EXPECT_EQ(r.value(), c.expected);
    }
    // Reads the stored word, since a client may use a Boolean as a number: True has to be -1 and
    // not 1.
    EXPECT_EQ(o.Invoke(u"Negate", {false}).value().BoolWord(), -1);
    EXPECT_EQ(o.Invoke(u"Negate", {true}).value().BoolWord(), 0);
}

TEST_F(ObjectTest, DispatchIdsFromNames) {
    const Object o = Fake();
    EXPECT_EQ(o.GetIDsOfNames(u"Add").value(), 0x60030000);
    EXPECT_EQ(o.GetIDsOfNames(u"POSITION").value(), 0x60030003);
    EXPECT_EQ(o.GetIDsOfNames(u"Nope").error().number, ErrUnknownMember);
    // Calling by id needs no name lookup, but the id is still checked: 0x6003FFFF is not in the
    // member table and fails like an unknown name.
    EXPECT_EQ(o.Invoke(0x60030000, {20, 22}).value(), Variant(42));
    EXPECT_EQ(o.Invoke(0x6003FFFF, {}).error().number, ErrUnknownMember);
}

TEST_F(ObjectTest, ByReferenceFloatsAreWrittenBack) {
    const Object o = Fake();
    float left = 10, top = 20;
    // The callee adds 1500 and 3000 to the caller's own variables: 10 becomes 1510 and 20 becomes
    // 3020.
    EXPECT_EQ(o.Invoke(u"Position", {Variant::Ref(&left), Variant::Ref(&top)}).value(), Variant(true));
    EXPECT_EQ(left, 1510.0f);
    EXPECT_EQ(top, 3020.0f);
    // Values for reference parameters are copies the callee may write.
    EXPECT_EQ(o.Invoke(u"Position", {1.0f, 2}).value(), Variant(true));
    // A value of another type would be converted, but a reference to one is refused, because the
    // callee writes a float through it. The call fails before the member runs, so wrongType keeps
    // its 0.
    std::int32_t wrongType = 0;
    EXPECT_EQ(o.Invoke(u"Position", {Variant::Ref(&wrongType), Variant::Ref(&top)}).error().number, ErrTypeMismatch);
    EXPECT_EQ(wrongType, 0);
}

struct FailCase {
    const char16_t* member;
    std::vector<Variant> args;
    std::int32_t number;
};

TEST_F(ObjectTest, FailuresComeBackAsErrors) {
    // The cases run from failures before the call (name, count, conversion) to failures in the
    // member itself or in its result. For example, 3e10 is a number but exceeds the 2,147,483,647
    // an I4 can hold, so it overflows and is no type mismatch.
    const FailCase cases[] = {
        {u"Nope", {}, ErrUnknownMember},
        {u"Add", {}, ErrNotOptional},
        {u"Add", {Variant::Missing(), 1}, ErrNotOptional},
        {u"Add", {1, 2, 3}, ErrWrongArgumentCount},
        {u"Add", {u"abc"}, ErrTypeMismatch},
        {u"Add", {3e10}, ErrOverflow},
        {u"Negate", {u"maybe"}, ErrTypeMismatch},
        {u"Twice", {u"x"}, ErrTypeMismatch},
        {u"Twice", {1e300}, ErrOverflow}, // the result does not fit a single
        {u"Position", {1.0f}, ErrNotOptional},
        {u"RaiseSubscript", {}, 9},
        {u"ThrowStd", {}, 5},
        {u"ThrowOther", {}, ErrAutomation},
    };
    const Object o = Fake();
    for (const FailCase& c : cases) {
        const auto r = o.Invoke(c.member, c.args);
        ASSERT_FALSE(r.ok()) << std::string(c.member, c.member + std::char_traits<char16_t>::length(c.member));
        EXPECT_EQ(r.error().number, c.number);
        EXPECT_FALSE(r.error().description.empty());
    }
    // The description gives the argument's position counted from 1 and its declared name, so a
    // caller can tell which one was wrong.
    EXPECT_TRUE(Contains(o.Invoke(u"Add", {u"abc"}).error(), u"argument 1 (a)"));
    EXPECT_TRUE(Contains(o.Invoke(u"RaiseSubscript", {}).error(), u"Subscript out of range"));
    // The object still answers after its members failed.
    EXPECT_EQ(o.Invoke(u"Add", {1, 1}).value(), Variant(2));
}

TEST_F(ObjectTest, LastReferenceDestroysTheInstance) {
    {
        Object a = Fake();
        Object b = Fake();
        EXPECT_EQ(a.Invoke(u"LiveCount", {}).value(), Variant(2));
        // copy holds a second reference to b's instance, so emptying b destroys nothing and the
        // count stays 2.
        Object copy = b;
        b = Object();
        EXPECT_EQ(copy.Invoke(u"LiveCount", {}).value(), Variant(2));
    }
    // Both earlier instances went with the block, so only the temporary object making this call is
    // counted.
    EXPECT_EQ(Fake().Invoke(u"LiveCount", {}).value(), Variant(1));
}

TEST_F(ObjectTest, CreationFailuresSayWhy) {
    const Registry r = Registry::Default();
    // The entries below reuse the real class id, so each fails for the one thing that is wrong
    // with it. In Wrong.Class that is reversed: library and factory are right and only the id is
    // unknown.
    const auto fakeId = r.Find("Fake.Class").value()->classId;
    std::ofstream(dir_ / "garbage.so") << "not a library";
    ASSERT_TRUE(r.Add({"Gone.Library", dir_ / "missing.so", "FakeCreate", fakeId}));
    ASSERT_TRUE(r.Add({"Bad.Library", dir_ / "garbage.so", "FakeCreate", fakeId}));
    ASSERT_TRUE(r.Add({"No.Factory", FAKE_CLASS_LIBRARY, "NoSuchFactory", fakeId}));
    ASSERT_TRUE(r.Add({"Wrong.Class", FAKE_CLASS_LIBRARY, "FakeCreate", Guid{1, 2, 3, {}}}));

    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Not.Registered", u"not registered"}, {u"Gone.Library", u"missing"},
        {u"Bad.Library", u"could not load"},    {u"No.Factory", u"NoSuchFactory"},
        {u"Wrong.Class", u"does not serve"},    {u"Fake.Failing", u"fake creation refused"},
    };
    for (const auto& [progId, why] : cases) {
        const auto created = CreateObject(progId);
        ASSERT_FALSE(created.ok());
        EXPECT_EQ(created.error().number, ErrCantCreateObject);
        EXPECT_TRUE(Contains(created.error(), why))
            << std::string(created.error().description.begin(), created.error().description.end());
    }
    // A registry file that cannot be read: the same error, naming the file.
    std::filesystem::create_directories(dir_ / "unreadable.ini");
    // A directory stands at the path, so something exists there but cannot be read as a registry
    // file. This must not be mistaken for a class that is simply not registered.
    const auto unreadable = CreateObject(u"Fake.Class", Registry(dir_ / "unreadable.ini"));
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error().number, ErrCantCreateObject);
    EXPECT_TRUE(Contains(unreadable.error(), u"unreadable.ini"));
}

} // namespace
