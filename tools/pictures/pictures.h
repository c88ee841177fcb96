// The painters of every picture of the game: the window's background, the gallows stages,
// the start button icons, the two animation strips and the speaker button.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "platform/twips.h"
#include "platform/window_layout.h"

namespace kelmora::pictures {

inline constexpr int kStripCell = layout::kStripCell;
inline constexpr int kStripCells = layout::kStripCells;
inline constexpr int kSpeakerSize = 40;

// The main window's client area, in pixels.
inline constexpr int kBackgroundWidth = twips(layout::kClientWidth);
inline constexpr int kBackgroundHeight = twips(layout::kClientHeight);

// Where the gallows stage picture Image1 sits over the background.
inline constexpr QRect kStageRect{twips(layout::kImage1.left), twips(layout::kImage1.top),
                                  twips(layout::kImage1.width), twips(layout::kImage1.height)};
// Where the swinging figure's frames (Picture1) sit over the background.
inline constexpr QRect kSwingRect{twips(layout::kPicture1.left), twips(layout::kPicture1.top),
                                  kStripCell, kStripCell};
// Where the speaker button (Picture3) sits over the background.
inline constexpr QRect kSpeakerRect{twips(layout::kPicture3.left), twips(layout::kPicture3.top),
                                    kSpeakerSize, kSpeakerSize};

// Fifteen wrong letters hang the player; each one adds a part of the figure.
inline constexpr int kStageCount = 15;
// The rope of the stage pictures hangs from this point of the picture.
inline constexpr QPointF kStageRopeTop{64.0, 4.0};

inline constexpr int kIconSize = 32;
inline constexpr int kFirstIcon = 101;
inline constexpr int kLastIcon = 107;

// The parts of the hanged figure in the order the wrong letters draw them: stage n shows
// the parts 1 to n. The rope and its noose are always there.
enum class Part {
    Head = 1,
    Neck,
    Body,
    LeftLeg,
    RightLeg,
    LeftFoot,
    RightFoot,
    LeftArm,
    RightArm,
    Hands,
    Hair,
    LeftEye,
    RightEye,
    Nose,
    Mouth,
};

// A limb's two angles in degrees: the upper one from hanging straight down (positive turns
// it away from the body), the lower one relative to the upper (elbow or knee).
struct Limb {
    double upper = 0;
    double lower = 0;
};

struct Pose {
    Limb left_arm{10, 6};
    Limb right_arm{10, 6};
    Limb left_leg{4, -2};
    Limb right_leg{4, -2};
    // Outline width in the figure's own units; small pictures want a thicker one.
    double outline = 2.0;
    // Small pictures show the face as dots: whites, brows and highlights would blur.
    bool small = false;
};

// Paints the figure of the given stage (0 to 15) with the painter's current transform.
// The figure's units: the rope hangs from (0, 0) and the soles reach y = 238.
void paint_figure(QPainter& painter, int stage, const Pose& pose);

// Every picture is drawn at a scale: 1 for ordinary screens, 2 for screens of twice the
// pixel density (the "@2x" files). A scale 2 picture is the same drawing, twice as fine;
// the background a picture is cut from must be painted at the same scale.
QImage paint_background(int scale = 1);
// The gallows picture of a stage, painted over its slice of the background.
QImage paint_stage(const QImage& background, int stage, int scale = 1);
// Start button icon 101 to 107, 32 x 32 in at most 16 colours, drawn pixel by pixel; at
// scale 2 the same scene is drawn with shapes in the same colours, 64 x 64, smoothed.
QImage paint_icon(int id, int scale = 1);
// The start-up window's strip: four small gallows on light grey.
QImage paint_intro_strip(int scale = 1);
// The lost game's strip: the figure swinging on its rope over its slice of the background.
QImage paint_swing_strip(const QImage& background, int scale = 1);
// The speaker button with sound on (waves) or off (a red cross).
QImage paint_speaker(const QImage& background, bool sound_on, int scale = 1);

// The sizes of the application icon in the desktop's icon theme.
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The desktop's application icon, size x size pixels: the gallows and the hanged figure on
// a dusky sky. Sizes up to 32 get a simplified drawing with bold shapes.
QImage paint_app_icon(int size);
// The same icon as a scalable SVG document.
QByteArray app_icon_svg();

// A small deterministic random source, the same on every machine.
class Noise {
  public:
    explicit Noise(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    // Uniform in [0, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xFFFFFF) / double(0x1000000);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

  private:
    unsigned state_;
};

}  // namespace kelmora::pictures
