// The pictures under pic/: overlays, buttons, panel pictures, portraits,
// insignia, flags and the inventory pictures.
#pragma once

#include <QImage>
#include <QString>

namespace bv::art {

QImage BlowupFrame(int frame);             // 60 x 60, frame 1..5, transparent surround
QImage TargetFrame(int frame);             // 20 x 20, frame 1..5
QImage ForestCover(int tile);              // 20 x 20, transparent around the crown
QImage StanceButton(int stance, bool on);  // 32 x 25; stance 4 is stop-for-fire
QImage WeaponBar();                        // 117 x 42
QImage DurabilityColour(int step);         // 3 x 40, step 0, 25, 50 or 75
QImage EnemyCounter(int count);            // 25 x 19
// 32 x 32, rank 0..23; fitted between the rank text and the name.
QImage Chevron(int rank, const QString& rankText);
QImage AwardRibbon(int award, int count);  // 105 x 41
QImage Flag(const QString& code);          // 18 x 12
QImage Portrait(const QString& key);       // 140 x 140

// An inventory picture: 117 x 42 when long, else 42 x 42. `what` says
// what the item is ("rifle", "pistol", "magazine", ...), `capacity` -1
// when the picture carries no load. A long gun is drawn as model `model`
// of its kind, with `under` ("launcher" or "tube") under its barrel.
QImage ItemPicture(const QString& code, const QString& what, bool isLong, int capacity,
                   const QString& label, int model = 0, const QString& under = {});
// The back-pack grid for a pack of `capacity` slots: 142 x 192.
QImage PackGrid(int capacity);

}  // namespace bv::art
