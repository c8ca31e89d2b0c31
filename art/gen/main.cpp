// The art generator. Two jobs, both deterministic:
//   brakvane_artgen sheets <folder>   the window sheets as PNG, and as raw
//                                     pixels with the source that embeds them
//   brakvane_artgen runtime <folder>  pic/ and wav/ in the program's folder,
//                                     named from the built content there
//   brakvane_artgen contact <sheets> <runtime> <out.png>
//                                     all the art on one picture
//   brakvane_artgen preview <contact.png> <out.png>
//                                     the README's smaller copy of it
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <exception>

#include "art/gen/contact.h"
#include "art/gen/paint.h"
#include "art/gen/runtime.h"
#include "art/gen/sheets_out.h"
#include "content/checked.h"

namespace bv::art {

// The window sheets: each as PNG for review, and as raw 32-bit pixels
// (0xffRRGGBB, row by row) that sheets_data.cpp embeds in the program, so
// the windows use them in place without decoding or copying them.
static void WriteSheets(const QString& folder) {
    QDir().mkpath(folder);
    QString code =
        "// Made by brakvane_artgen: the window sheets embedded as raw pixels.\n"
        "#include \"art/sheets.h\"\n\n";
    QString table;
    int n = 0;
    for (const NamedImage& sheet : WindowSheets()) {
        SavePng(sheet.image, folder + "/" + sheet.name + ".png");
        const QImage pixels = sheet.image.convertToFormat(QImage::Format_RGB32);
        const QString raw = QDir(folder).absoluteFilePath(sheet.name + ".rgb32");
        QByteArray bytes;
        for (int y = 0; y < pixels.height(); ++y)
            bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                         pixels.width() * 4);
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw GameError("cannot write " + raw.toStdString());
        // The digest of the pixels stands in the code itself (a comment
        // would not outlive the preprocessor), so that no compiler cache
        // can keep an object made from older pixels.
        const QString label = QString("bv_sheet_%1").arg(n++);
        const QString digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        code += "asm(\"# " + sheet.name + " " + digest + "\\n.section .rodata\\n.balign 64\\n" +
                label + ":\\n.incbin \\\"" + raw + "\\\"\\n.previous\");\n";
        code += "extern \"C\" const unsigned char " + label + "[];\n";
        table += QString("    {\"%1\", %2, %3, %4},\n")
                     .arg(sheet.name)
                     .arg(pixels.width())
                     .arg(pixels.height())
                     .arg(label);
    }
    code += "\nnamespace bv::art {\n\nconst EmbeddedSheet EmbeddedSheets[] = {\n" + table +
            "};\nconst int EmbeddedSheetCount = " + QString::number(n) +
            ";\n\n}  // namespace bv::art\n";
    QFile file(folder + "/sheets_data.cpp");
    if (!file.open(QIODevice::WriteOnly) || file.write(code.toUtf8()) != code.toUtf8().size())
        throw GameError("cannot write " + file.fileName().toStdString());
}

}  // namespace bv::art

int main(int argc, char** argv) {
    // Image plugins only; no window is ever opened.
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: brakvane_artgen sheets|runtime <folder>\n"
                     "       brakvane_artgen contact <sheets> <runtime> <out.png>\n"
                     "       brakvane_artgen preview <contact.png> <out.png>\n");
        return 2;
    }
    try {
        QString job = argv[1], folder = argv[2];
        if (job == "sheets")
            bv::art::WriteSheets(folder);
        else if (job == "runtime")
            bv::art::WriteRuntime(folder);
        else if (job == "contact" && argc == 5)
            bv::art::WriteContactSheet(folder, argv[3], argv[4]);
        else if (job == "preview" && argc == 4)
            bv::art::WriteContactPreview(folder, argv[3]);
        else
            throw bv::GameError("unknown job " + job.toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brakvane_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
