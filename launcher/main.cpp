// Quorlet: the program the user starts. It takes no arguments.
#include <QApplication>

#include "FormDummy.h"
#include "SingleInstance.h"

#if __has_include("resources/Icons.h")
#include "resources/Icons.h"
#define QUORLET_HAS_ICONS 1
#endif

int main(int argc, char** argv) {
    // A second copy ends here, before it creates anything.
    SingleInstance instance(SingleInstance::DefaultLockFile());
    if (!instance.Acquire()) return 0;

    QApplication app(argc, argv);
    FormDummy form;
#ifdef QUORLET_HAS_ICONS
    form.setWindowIcon(resources::AppIcon());
#endif
    form.show();
    form.activateWindow();
    return app.exec();
}
