/*
 * Generates every runtime picture and sound into the program folder's pic/ and wav/ trees.
 * WriteRuntime runs three groups in order: fixed pictures whose names and counts are set here,
 * pictures whose names come from DeriveContentNames on the folder, and the sounds listed by
 * SoundNames. Each file goes through Emit, which writes to a scratch name and replaces the real
 * file only when bytes or mode differ. A failed read or rename throws GameError and stops the
 * files still to come.
 */
#include "art/gen/runtime.h"

#include <QDir>
#include <QFile>
#include <functional>

#include "art/gen/content_names.h"
#include "art/gen/paint.h"
#include "art/gen/pictures.h"
#include "art/gen/sounds.h"
#include "content/checked.h"
#include "content/shared.h"

namespace bv::art {

namespace {

// Writes a file through `write` into a scratch name, then keeps the old
// file when the bytes and the mode are the same, so a rebuild leaves dates
// alone (and a file an older build wrote for its owner alone is replaced).
void Emit(const QString& path, const std::function<void(const QString&)>& write) {
    MakeParent(path);
    // The scratch file sits beside the target with ".new" appended, so the final rename stays
    // within one folder.
    const QString scratch = path + ".new";
    QFile::remove(scratch);  // made afresh, with the mode a new file gets
    write(scratch);
    QFile fresh(scratch), old(path);
    // Reading back what `write` produced also checks that it wrote at all; a missing scratch file
    // throws here.
    if (!fresh.open(QIODevice::ReadOnly)) throw GameError("cannot read " + scratch.toStdString());
    QByteArray bytes = fresh.readAll();
    fresh.close();
    // The old file is kept only if its permissions match the fresh file's and its whole content is
    // identical; a missing old file fails the open and falls through to replacement.
    if (old.permissions() == fresh.permissions() && old.open(QIODevice::ReadOnly) &&
        old.readAll() == bytes) {
        QFile::remove(scratch);
        return;
    }
    old.close();
    // QFile::rename does not overwrite an existing file, so the old one is removed first; if the
    // rename then fails, the target is left absent and GameError is thrown.
    QFile::remove(path);
    if (!QFile::rename(scratch, path)) throw GameError("cannot write " + path.toStdString());
}

void Gif(const QString& path, const QImage& img, bool transparent = false) {
    Emit(path, [&](const QString& to) { SaveGif(img, to, transparent); });
}
void Bmp(const QString& path, const QImage& img) {
    Emit(path, [&](const QString& to) { SaveBmp(img, to); });
}
// Picks the format from the extension: ".gif" and ".jpg" are matched, and every other name is
// written as BMP.
void Picture(const QString& path, const QImage& img) {
    if (path.endsWith(".gif"))
        Gif(path, img);
    else if (path.endsWith(".jpg"))
        Emit(path, [&](const QString& to) { SaveJpg(img, to); });
    else
        Bmp(path, img);
}

QString Two(int n) { return QString::fromStdString(TwoDigits(n)); }

void FixedPictures(const QString& pic) {
    for (int i = 1; i <= 5; ++i) {
        // Blowup frames are saved with transparency and target frames without; both run 1..5.
        Gif(pic + "blowup/" + Two(i) + ".gif", BlowupFrame(i), true);
        Gif(pic + "target/" + Two(i) + ".gif", TargetFrame(i));
    }
    // Forest covers 0..21 make 22 files, each transparent.
    for (int t = 0; t <= 21; ++t) Gif(pic + "forest/" + Two(t) + ".gif", ForestCover(t), true);
    // Stances 0..4 give ten buttons, an on file and an off file for each.
    for (int s = 0; s <= 4; ++s) {
        Gif(pic + QString("stance%1on.gif").arg(s), StanceButton(s, true));
        Gif(pic + QString("stance%1off.gif").arg(s), StanceButton(s, false));
    }
    Gif(pic + "weapon.gif", WeaponBar());
    for (int step : {0, 25, 50, 75})
        Gif(pic + QString("wea_%1.gif").arg(step), DurabilityColour(step));
    for (int n = 1; n <= 20; ++n) Bmp(pic + "counter/" + Two(n) + ".bmp", EnemyCounter(n));
    // 25 awards times 20 counts make 500 BMP files; award 3 with count 12 is named Two(3) followed
    // by Two(12).
    for (int a = 0; a < 25; ++a)
        for (int n = 1; n <= 20; ++n)
            Bmp(pic + "awards/" + Two(a) + Two(n) + ".bmp", AwardRibbon(a, n));
}

void ContentPictures(const QString& folder, const QString& pic) {
    const ContentNames names = DeriveContentNames(folder);
    // The chevron's position in the list is passed as its rank, and its name is also the rank text
    // drawn on it.
    for (size_t r = 0; r < names.chevrons.size(); ++r)
        Gif(pic + "chevrons/" + names.chevrons[r] + ".gif", Chevron(int(r), names.chevrons[r]),
            true);
    for (const QString& code : names.flags) Gif(pic + "flags/" + code + ".gif", Flag(code));
    // The portrait key is the face file name up to its first dot, and Picture picks the format
    // from the extension, so "f01.jpg" is drawn from "f01" and saved as JPEG.
    for (const QString& face : names.faces)
        Picture(pic + "faces/" + face, Portrait(face.section('.', 0, 0)));
    for (const InvPicture& item : names.items)
        Gif(pic + "inv/" + item.file,
            ItemPicture(item.code, item.what, item.isLong, item.capacity, item.label, item.model,
                        item.under),
            true);
    // Pack grids share the inv/ folder with the item pictures but are written as BMP.
    for (const PackPicture& pack : names.packs)
        Bmp(pic + "inv/" + pack.file, PackGrid(pack.capacity));
}

void Sounds(const QString& wav) {
    for (const QString& name : SoundNames()) {
        // The sound is synthesised and encoded before Emit, so the lambda only writes bytes; a
        // failed open or short write throws.
        QByteArray bytes = WavBytes(Synthesise(name));
        Emit(wav + name + ".wav", [&](const QString& to) {
            QFile f(to);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                throw GameError("cannot write " + to.toStdString());
        });
    }
}

}  // namespace

void WriteRuntime(const QString& folder) {
    const QString pic = folder + "/pic/", wav = folder + "/wav/";
    // The groups run in this order, and a throw in one leaves the later ones unwritten.
    FixedPictures(pic);
    ContentPictures(folder, pic);
    Sounds(wav);
}

}  // namespace bv::art
