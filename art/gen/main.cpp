// The art generator. Two jobs, both deterministic:
//   brakvane_artgen sheets <folder>   the window sheets as PNG and the
//                                     resource list that embeds them
//   brakvane_artgen runtime <folder>  pic/ and wav/ in the program's folder,
//                                     named from the built content there
//   brakvane_artgen contact <sheets> <runtime> <out.png>
//                                     all the art on one picture
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <exception>

#include "art/gen/contact.h"
#include "art/gen/paint.h"
#include "content/checked.h"
#include "art/gen/runtime.h"
#include "art/gen/sheets_out.h"

namespace bv::art {

static void WriteSheets(const QString& folder) {
    QDir().mkpath(folder);
    QString qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/art\">\n";
    for (const NamedImage& sheet : WindowSheets()) {
        SavePng(sheet.image, folder + "/" + sheet.name);
        qrc += "  <file>" + sheet.name + "</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    QFile file(folder + "/sheets.qrc");
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc.toUtf8()) != qrc.toUtf8().size())
        throw GameError("cannot write " + file.fileName().toStdString());
}

}  // namespace bv::art

int main(int argc, char** argv) {
    // Image plugins only; no window is ever opened.
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: brakvane_artgen sheets|runtime <folder>\n"
                             "       brakvane_artgen contact <sheets> <runtime> <out.png>\n");
        return 2;
    }
    try {
        QString job = argv[1], folder = argv[2];
        if (job == "sheets") bv::art::WriteSheets(folder);
        else if (job == "runtime") bv::art::WriteRuntime(folder);
        else if (job == "contact" && argc == 5) bv::art::WriteContactSheet(folder, argv[3], argv[4]);
        else throw bv::GameError("unknown job " + job.toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brakvane_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
