// Renders every picture of data/images at its layout size and at 4x, on the
// window colour, so the drawings can be checked by eye. Also renders the
// pictures as they are stacked on the pages (LED and button over the tester,
// the step-position bar over the step-motor drawing).
// Any renderer warning (unsupported element or attribute) makes the exit code 1,
// because the application would draw that picture wrongly.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdio>

namespace {

int g_warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &msg)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++g_warnings;
    std::fprintf(stderr, "qt: %s\n", qPrintable(msg));
}

// The colour of an ordinary window background, on which every picture sits.
const QColor kWindow(0xEF, 0xEF, 0xEF);

bool renderInto(QPainter &p, const QString &file, const QRectF &where)
{
    QSvgRenderer r(file);
    if (!r.isValid()) {
        std::fprintf(stderr, "invalid: %s\n", qPrintable(file));
        ++g_warnings;
        return false;
    }
    r.render(&p, where);
    return true;
}

void save(const QImage &img, const QString &path)
{
    if (!img.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Renders one SVG at 1x and 4x; the size is the SVG's own default size
// (its width/height, equal to the layout size).
void renderOne(const QString &file, const QString &outDir)
{
    QSvgRenderer probe(file);
    const QSize size = probe.defaultSize();
    const QString base = QFileInfo(file).completeBaseName();
    // A stretched picture is scaled by its widget; a viewBox other than the
    // size would add a second, unintended scaling.
    if (probe.viewBoxF() != QRectF(QPointF(0, 0), QSizeF(size))) {
        std::fprintf(stderr, "%s: viewBox differs from its size\n", qPrintable(base));
        ++g_warnings;
    }
    for (int scale : {1, 4}) {
        QImage img(size * scale, QImage::Format_ARGB32);
        img.fill(kWindow);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        renderInto(p, file, QRectF(QPointF(0, 0), QSizeF(size * scale)));
        p.end();
        save(img, outDir + '/' + base + (scale == 1 ? QString() : QString("@4x")) + ".png");
    }
    std::printf("%-24s %3d x %3d  %6lld bytes\n", qPrintable(base), size.width(), size.height(),
                static_cast<long long>(QFileInfo(file).size()));
}

// Pictures stacked as on the pages, at 4x.
void renderComposites(const QString &dir, const QString &outDir)
{
    const int s = 4;
    auto r = [s](qreal x, qreal y, qreal w, qreal h) { return QRectF(x * s, y * s, w * s, h * s); };
    const QStringList leds = {"led_00", "led_01", "led_10", "led_11"};
    const QStringList buttons = {"button_released", "button_pressed"};
    for (int i = 0; i < 2; ++i) {
        QImage img(126 * s, 211 * s, QImage::Format_ARGB32);
        img.fill(kWindow);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        renderInto(p, dir + "/tester.svg", r(0, 0, 126, 211));
        renderInto(p, dir + '/' + leds[i == 0 ? 1 : 2] + ".svg", r(30, 30, 71, 31));
        renderInto(p, dir + '/' + buttons[i] + ".svg", r(30, 155, 76, 46));
        p.end();
        save(img, outDir + "/composite_tester_" + buttons[i] + ".png");
    }
    // The step-position bar: a grey bar in a sunken frame over the motor's window.
    QImage img(101 * s, 146 * s, QImage::Format_ARGB32);
    img.fill(kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    renderInto(p, dir + "/step_motor.svg", r(0, 0, 101, 146));
    p.fillRect(r(25, 10, 51, 61), QColor(0xD4, 0xD0, 0xC8));
    p.fillRect(r(27, 12 + 59 * 0.7, 47, 59 * 0.3), QColor(0x80, 0x80, 0x80));
    p.end();
    save(img, outDir + "/composite_step_motor.png");
}

// All pictures side by side at 2x, for one look at the whole set.
void renderSheet(const QString &dir, const QStringList &files, const QString &outDir)
{
    const int s = 2, gap = 8;
    int width = gap, height = 0;
    for (const QString &f : files) {
        const QSize sz = QSvgRenderer(dir + '/' + f).defaultSize() * s;
        width += sz.width() + gap;
        height = std::max(height, sz.height());
    }
    QImage img(width, height + 2 * gap, QImage::Format_ARGB32);
    img.fill(kWindow);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    int x = gap;
    for (const QString &f : files) {
        const QSize sz = QSvgRenderer(dir + '/' + f).defaultSize() * s;
        renderInto(p, dir + '/' + f, QRectF(QPointF(x, gap), QSizeF(sz)));
        x += sz.width() + gap;
    }
    p.end();
    save(img, outDir + "/sheet.png");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(countWarnings);
    const QString dir = argc > 1 ? argv[1] : "data/images";
    const QString outDir = argc > 2 ? argv[2] : "/tmp/kes_images";
    QDir().mkpath(outDir);
    const QStringList files = QDir(dir).entryList({"*.svg"}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no SVG files in %s\n", qPrintable(dir));
        return 1;
    }
    for (const QString &f : files)
        renderOne(dir + '/' + f, outDir);
    renderComposites(dir, outDir);
    renderSheet(dir, files, outDir);
    std::printf("%d warning(s); PNGs in %s\n", g_warnings, qPrintable(outDir));
    return g_warnings == 0 ? 0 : 1;
}
