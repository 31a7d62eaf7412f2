// The fake editor class library. Besides the test's own controls, two
// environment variables steer it in a launcher started as a program:
// FAKE_EDITOR_MARKER names a file that creation appends to, and
// FAKE_EDITOR_AUTO_QUIT makes Start return shortly after it began.
#include "FakeEditor.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <fstream>

#include "component/Server.h"
#include "runtime/RuntimeError.h"

namespace fake_editor {
namespace {
using namespace component;

// All that tests steer or count. It lives outside Editor because Start and GetMainFormPosition
// ignore their object pointer.
struct State {
    std::vector<Answer> script;
    std::function<void(int)> hook;
    std::vector<StartCall> starts;
    int created = 0;
    int positionCalls = 0;
    bool failCreation = false;
    bool failStart = false;
    // Points at a local of Start and turns null by itself when that loop is destroyed, so
    // QuitStart never reaches a dead loop.
    QPointer<QEventLoop> loop;
    bool quitRequested = false;
};

State& S() {
    static State s;
    return s;
}

struct Editor {};

// The arguments are recorded before the failure check, so a refused start shows up in StartCalls
// too.
Variant Start(void*, std::span<const Variant> a) {
    S().starts.push_back({a[0].I4(), a[1].I4(), a[2].Bool(), a[3].Bool()});
    if (S().failStart) rt::Raise(rt::ErrInvalidCall, u"fake start refused");
    QEventLoop loop;
    S().loop = &loop;
    if (std::getenv("FAKE_EDITOR_AUTO_QUIT")) QTimer::singleShot(300, &loop, [&loop] { loop.quit(); });
    // Quitting a loop that is not yet running has no effect, so an earlier QuitStart is kept as a
    // flag and the loop is skipped. The flag is used up here, and the next Start runs normally.
    if (!S().quitRequested) loop.exec();
    S().quitRequested = false;
    return Variant(0);
}

// The call is counted first, then the hook runs, then the script is read. A hook can therefore
// still change the answer to its own call, or end Start while this call goes on to answer.
Variant GetMainFormPosition(void*, std::span<const Variant> a) {
    const int call = ++S().positionCalls;
    if (S().hook) S().hook(call);
    Answer answer;
    // Call n takes answer n and later calls stay at the last: with two answers, call 5 reads index
    // min(5, 2) - 1 = 1. With no script the default Answer stands, a window not shown.
    if (!S().script.empty()) answer = S().script[std::min<std::size_t>(call, S().script.size()) - 1];
    if (answer.fail) rt::Raise(rt::ErrObjectNotSet);
    if (!answer.shown) {
        a[0].R4Ref() = 99999.0f;
        a[1].R4Ref() = 99999.0f;
        return Variant(false);
    }
    a[0].R4Ref() = answer.left;
    a[1].R4Ref() = answer.top;
    return Variant(true);
}

// The order has to match the indexes Start reads, a[0] to a[3].
constexpr ParamInfo kStart[] = {
    {u"mode", VarType::I4},
    {u"id", VarType::I4, PassBy::Value, true},
    {u"readOnly", VarType::Bool, PassBy::Value, true, DefaultValue::Boolean(false)},
    {u"bModal", VarType::Bool, PassBy::Value, true, DefaultValue::Boolean(true)},
};
// By reference, since GetMainFormPosition hands back the position by writing to its arguments.
constexpr ParamInfo kPosition[] = {
    {u"Left", VarType::R4, PassBy::Reference},
    {u"Top", VarType::R4, PassBy::Reference},
};
constexpr MemberInfo kMembers[] = {
    {u"Start", 0x60030000, kStart, VarType::I4, Start},
    {u"GetMainFormPosition", 0x60030001, kPosition, VarType::Bool, GetMainFormPosition},
};

// The marker is written before the failure check and so records attempts, while created counts
// successes only.
void* Create() {
    if (const char* marker = std::getenv("FAKE_EDITOR_MARKER")) std::ofstream(marker, std::ios::app) << "created\n";
    if (S().failCreation) rt::Raise(rt::ErrPermissionDenied, u"fake creation refused");
    ++S().created;
    return new Editor;
}
void Destroy(void* p) { delete static_cast<Editor*>(p); }

// The factory name given here has to stay equal to that of the extern "C" function
// FakeEditorCreate.
constexpr ClassInfo kClass{
    u"FakeQuorbel",
    {0x5E1F0000, 0x0001, 0x4000, {0, 0, 0, 0, 0, 0, 0, 1}},
    u"cAxQuorbel",
    u"Quorbel.CAxQuorbel",
    {0x5E1F0000, 0x0001, 0x4000, {0, 0, 0, 0, 0, 0, 0, 2}},
    {u"_cAxQuorbel", {0x5E1F0000, 0x0001, 0x4000, {0, 0, 0, 0, 0, 0, 0, 3}}, kMembers},
    {},
    "FakeEditorCreate",
    Create,
    Destroy,
};

} // namespace

// Also drops a quit that was asked for while no Start ran, which would otherwise end the next
// Start at once.
void Reset() { S() = State{}; }
void Script(std::vector<Answer> answers) { S().script = std::move(answers); }
void OnPositionCall(std::function<void(int)> hook) { S().hook = std::move(hook); }
void QuitStart() {
    if (S().loop)
        S().loop->quit();
    else
        S().quitRequested = true;
}
void FailCreation(bool fail) { S().failCreation = fail; }
void FailStart(bool fail) { S().failStart = fail; }
int Created() { return S().created; }
const std::vector<StartCall>& StartCalls() { return S().starts; }
int PositionCalls() { return S().positionCalls; }

} // namespace fake_editor

extern "C" {
QC_EXPORT int32_t FakeEditorCreate(const QcGuid* classId, QcObject** object, QcError* error) {
    return component::ServeCreate(fake_editor::kClass, classId, object, error);
}
QC_EXPORT int32_t DllRegisterServer() {
    return component::ServeRegister(fake_editor::kClass, reinterpret_cast<const void*>(&FakeEditorCreate));
}
}

int fake_editor::Register() { return DllRegisterServer(); }
