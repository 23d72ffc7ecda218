#pragma once

#include "core/trees/VirtualTreeTextureAtlas.h"

#include <QColor>
#include <QImage>
#include <QMatrix4x4>
#include <QOpenGLFunctions>
#include <QVector3D>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QOpenGLShaderProgram;
class QPainter;

// Draws the cards and lines of a 3D scene with OpenGL: cards are quads whose pictures are
// painted with QPainter into a bounded texture atlas (least recently used out), lines are plain,
// with depth test and a simple fog toward the background. Made in initializeGL (also after a
// context loss) and released with the context current.
class VirtualTreeRenderer : protected QOpenGLFunctions
{
public:
    struct Quad
    {
        QVector3D center;
        QVector3D halfWidth;  // from the centre to the right edge
        QVector3D halfHeight; // from the centre to the top edge
        QColor color;         // drawn when the card has no picture (yet)
        quint64 key = 0;      // the picture's key in the atlas; 0: never a picture
        int index = 0;        // handed to the card painter
        QSizeF pictureSize {1, 1}; // the part of the slot the picture fills, from its top left
    };
    struct Line
    {
        QVector3D from;
        QVector3D to;
        QColor color;
    };
    struct Frame
    {
        QMatrix4x4 projection;
        QMatrix4x4 view;
        QColor background;
        float fogStart = 1e9f;
        float fogEnd = 2e9f;
        // Pictures painted in one frame at most; the rest come in later frames.
        int maximumNewPictures = 48;
    };
    // Paints the picture of quad `index` into an image of the atlas's slot size.
    using CardPainter = std::function<void(QPainter *painter, const QSize &size, int index)>;

    // Whether this machine can make an OpenGL context (checked once).
    static bool isOpenGLAvailable();

    explicit VirtualTreeRenderer(const QSize &slotSize,
                                 qint64 maximumAtlasBytes = VirtualTreeTextureAtlas::DefaultMaximumBytes);
    ~VirtualTreeRenderer();

    void initialize();
    void release();
    bool isReady() const { return m_program != nullptr; }

    // Quads come nearest first: those get the pictures when the atlas cannot hold them all.
    void draw(const Frame &frame, const std::vector<Quad> &quads, const std::vector<Line> &lines,
              const CardPainter &painter);
    // Whether pictures were left out of the last frame for lack of time or room.
    bool wantsAnotherFrame() const { return m_pictureMissing; }
    // Forgets the pictures (their looks changed).
    void invalidatePictures() { m_atlas.clear(); }
    const VirtualTreeTextureAtlas &atlas() const { return m_atlas; }

private:
    struct Vertex
    {
        float x, y, z;
        float r, g, b, a;
        float u, v;
    };
    static void pushQuad(std::vector<Vertex> &out, const Quad &quad, const QRectF &texture);
    void upload(const VirtualTreeTextureAtlas::Slot &slot, const QImage &image);

    VirtualTreeTextureAtlas m_atlas;
    std::unique_ptr<QOpenGLShaderProgram> m_program;
    std::vector<GLuint> m_pages;
    std::vector<std::vector<Vertex>> m_texturedByPage;
    std::vector<Vertex> m_plain;
    std::vector<Vertex> m_lines;
    QImage m_scratch;
    bool m_pictureMissing = false;
};

// A transparent widget over a GL picture that paints what the function draws (notices,
// buttons), letting the mouse through.
class VirtualTreeOverlay : public QWidget
{
public:
    VirtualTreeOverlay(std::function<void(QPainter &)> paint, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(QPainter &)> m_paint;
};
