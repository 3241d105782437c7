// A shared object pinned in memory stays loaded when its last handle is
// closed; one not pinned is unloaded. The main program is never pinned.

#include "db/ModulePin.h"

#include <QFileInfo>
#include <QTest>

#include <dlfcn.h>

class ModulePinTest : public QObject
{
    Q_OBJECT

private:
    static bool loaded() { return probeHandle(RTLD_NOLOAD) != nullptr; }
    static void *probeHandle(int flags)
    {
        void *h = dlopen(PIN_PROBE_PATH, RTLD_NOW | flags);
        if (h && (flags & RTLD_NOLOAD))
            dlclose(h); // only asked whether it is there
        return h;
    }

private Q_SLOTS:
    void unpinnedIsUnloaded()
    {
        void *h = probeHandle(0);
        QVERIFY2(h, dlerror());
        QVERIFY(dlsym(h, "pesagemPinProbe"));
        QVERIFY(loaded());
        dlclose(h);
        QVERIFY(!loaded());
    }

    void pinnedStaysLoaded()
    {
        void *h = probeHandle(0);
        QVERIFY2(h, dlerror());
        auto *probe = reinterpret_cast<int (*)()>(dlsym(h, "pesagemPinProbe"));
        QVERIFY(probe);
        const QString path = db::ModulePin::pinContaining(reinterpret_cast<const void *>(probe));
        QVERIFY2(path.endsWith(QFileInfo(QStringLiteral(PIN_PROBE_PATH)).fileName()), qPrintable(path));
        dlclose(h);
        QVERIFY(loaded());
        QCOMPARE(probe(), 42); // its code is still mapped
    }

    void mainProgramIsNotPinned()
    {
        static const int here = 0;
        QCOMPARE(db::ModulePin::pinContaining(&here), QString());
        QCOMPARE(db::ModulePin::pinContaining(nullptr), QString());
    }
};

QTEST_GUILESS_MAIN(ModulePinTest)
#include "ModulePinTest.moc"
