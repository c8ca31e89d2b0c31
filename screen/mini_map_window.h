// The small-map window: the whole battlefield at a tenth of its size in a
// tool window of its own. Only the battle window's OpenMiniMap loads it.
#pragma once

#include <QWidget>

namespace bv {

class PictureBox;

class MiniMapWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Brakvane :: Mini Map";
    static constexpr int Width = 770;
    static constexpr int Height = 470;

    // A window over the battlefield picture `area`, not yet loaded.
    MiniMapWindow(PictureBox& area, QWidget* parent);

    // Loading: the battlefield as it is now, shrunk to a tenth into
    // Picture1, then the window shows.
    void Form_Load();

    PictureBox* Picture1 = nullptr;

private:
    PictureBox& area_;
};

}  // namespace bv
