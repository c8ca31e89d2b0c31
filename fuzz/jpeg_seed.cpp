// Writes the seed of the JPEG picture fuzzer: the game ships no JPEG, but
// a portrait may be one, so the toolkit writes a shipped portrait as a
// JPEG, in progressive scans, whose tables and scans the fuzzer varies:
//   fuzz_jpeg_seed PICTURE OUT
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    QCoreApplication app(argc, argv);
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "jpg");
    writer.setProgressiveScanWrite(true);
    return !picture.isNull() && writer.write(picture) ? 0 : 1;
}
