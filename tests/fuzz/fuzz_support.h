#pragma once
// What the file-parser targets share: a scratch folder for the settings files, which the tool
// reads by bare name from the working folder, and a way to put the fuzz input into a file there.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kesfuzz {

// Made on first use and kept for the whole run.
inline const QTemporaryDir &scratchDir()
{
    static QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        std::abort();
    }
    return dir;
}

// The scratch folder is the working folder while one lives; then the old one is back, so the
// fuzzer's own relative paths (corpus, artifacts) keep their meaning.
class InScratchDir {
public:
    InScratchDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(scratchDir().path()); }
    ~InScratchDir() { QDir::setCurrent(m_previous); }
    InScratchDir(const InScratchDir &) = delete;
    InScratchDir &operator=(const InScratchDir &) = delete;

private:
    QString m_previous;
};

// The input as the whole content of the file name in the scratch folder; its full path.
inline QString writeInput(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchDir().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// A broken promise of the code under test: reported like a crash, so the fuzzer keeps the input.
inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

} // namespace kesfuzz
