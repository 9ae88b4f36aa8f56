// libFuzzer program for one reader, chosen at build time by
// TZPROFILE_FUZZ_TARGET (see fuzzentries.h).

#include "fuzzentries.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

TzFuzz::Entry g_entry = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The library paints icons and so needs the GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tzprofile-fuzzer";
    static char *argv[] = {name, nullptr};
    // Never destroyed: libFuzzer leaves through exit(), after Qt's own
    // globals, which the application's clean-up would still touch.
    static const QApplication *app = new QApplication(argc, argv);
    Q_UNUSED(app)

    g_entry = TzFuzz::entryByName(QStringLiteral(TZPROFILE_FUZZ_TARGET));
    if (!g_entry) {
        std::fputs("unknown fuzz target " TZPROFILE_FUZZ_TARGET "\n", stderr);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    if (!g_entry(bytes)) {
        std::fputs("the library broke a promise on this input (see fuzz/fuzzentries.h)\n", stderr);
        std::abort();
    }
    return 0;
}
