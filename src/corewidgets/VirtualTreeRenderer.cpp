/*
 * Turns lists of world-space cards and lines into OpenGL draw calls, painting card pictures with
 * QPainter and keeping them in texture pages between frames. initialize() has to run in a current
 * context before anything can appear. draw() then works in two passes: it sorts the quads into a
 * plain list and one list per texture page, painting and uploading missing pictures on the way,
 * and then issues one draw call per non-empty list. The atlas decides where a picture lives while
 * m_pages holds the GL textures under the same page numbers, so initialize() and release() reset
 * both. A small overlay widget paints QPainter content above the result.
 */
#include "VirtualTreeRenderer.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QPainter>

namespace {
// The view matrix is passed apart from the combined one because the fog needs the depth in front
// of the eye. The camera looks along negative z, so the sign is turned to make that depth
// positive.
const char *vertexShader = R"(
attribute vec3 position;
attribute vec4 color;
attribute vec2 texture;
uniform mat4 matrix;
uniform mat4 view;
varying vec4 vColor;
varying vec2 vTexture;
varying float vDistance;
void main() {
    vColor = color;
    vTexture = texture;
    vDistance = -(view * vec4(position, 1.0)).z;
    gl_Position = matrix * vec4(position, 1.0);
})";

// Nearly transparent pixels are discarded so that they write no depth; otherwise a picture's empty
// corners would hide whatever is drawn behind them later. Fog grows linearly: with a start of 10
// and an end of 20, a distance of 14 blends 0.4 of the background in. The cap of 0.85 leaves far
// cards faintly visible, and the 0.001 prevents a division by zero when both ends are equal.
const char *fragmentShader = R"(
varying vec4 vColor;
varying vec2 vTexture;
varying float vDistance;
uniform sampler2D picture;
uniform bool textured;
uniform vec4 background;
uniform float fogStart;
uniform float fogEnd;
void main() {
    vec4 c = textured ? texture2D(picture, vTexture) : vColor;
    if (c.a < 0.05)
        discard;
    float fog = clamp((vDistance - fogStart) / max(fogEnd - fogStart, 0.001), 0.0, 0.85);
    gl_FragColor = vec4(mix(c.rgb, background.rgb, fog), c.a);
})";
} // namespace

bool VirtualTreeRenderer::isOpenGLAvailable()
{
    // The lambda runs on the first call and its answer is kept for the life of the process. It
    // needs the QGuiApplication to exist already, since the platform name and the test context
    // depend on it.
    static const bool available = [] {
        // Platforms without a windowing system to compose with cannot show an OpenGL widget,
        // even where they can make a context.
        static const QStringList withoutWidgets = {QStringLiteral("offscreen"), QStringLiteral("minimal"),
                                                   QStringLiteral("vnc"), QStringLiteral("linuxfb")};
        if (withoutWidgets.contains(QGuiApplication::platformName()))
            return false;
        QOpenGLContext context;
        if (!context.create())
            return false;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        return surface.isValid() && context.makeCurrent(&surface);
    }();
    return available;
}

VirtualTreeRenderer::VirtualTreeRenderer(const QSize &slotSize, qint64 maximumAtlasBytes)
    : m_atlas(slotSize, maximumAtlasBytes)
{
}

VirtualTreeRenderer::~VirtualTreeRenderer() = default;

void VirtualTreeRenderer::initialize()
{
    // After a context loss the old names mean nothing: everything is made again.
    initializeOpenGLFunctions();
    m_pages.clear();
    // Reset along with the pages, or find() would go on reporting pictures in textures that are
    // gone.
    m_atlas.reset();
    m_program = std::make_unique<QOpenGLShaderProgram>();
    m_program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
    m_program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentShader);
    // Locations take effect at link time, so they are bound before link(). draw() relies on the
    // numbers 0, 1 and 2.
    m_program->bindAttributeLocation("position", 0);
    m_program->bindAttributeLocation("color", 1);
    m_program->bindAttributeLocation("texture", 2);
    // Without a program isReady() is false and draw() returns at once.
    if (!m_program->link())
        m_program.reset();
}

void VirtualTreeRenderer::release()
{
    // The context must be current here. When no page was made, no GL function is called, so a
    // second release() or one without initialize() does nothing.
    if (!m_pages.empty())
        glDeleteTextures(GLsizei(m_pages.size()), m_pages.data());
    m_pages.clear();
    m_atlas.reset();
    m_program.reset();
}

void VirtualTreeRenderer::pushQuad(std::vector<Vertex> &out, const Quad &quad, const QRectF &t)
{
    const QColor &c = quad.color;
    auto push = [&](const QVector3D &p, qreal u, qreal v) {
        out.push_back({p.x(), p.y(), p.z(), float(c.redF()), float(c.greenF()), float(c.blueF()),
                       float(c.alphaF()), float(u), float(v)});
    };
    // Corners come from the centre and the two half edges, so a quad may have any orientation. It
    // becomes two triangles that share the diagonal from bottom left to top right.
    const QVector3D bl = quad.center - quad.halfWidth - quad.halfHeight;
    const QVector3D br = quad.center + quad.halfWidth - quad.halfHeight;
    const QVector3D tr = quad.center + quad.halfWidth + quad.halfHeight;
    const QVector3D tl = quad.center - quad.halfWidth + quad.halfHeight;
    // The picture's top row is the image's first line.
    push(bl, t.left(), t.bottom());
    push(br, t.right(), t.bottom());
    push(tr, t.right(), t.top());
    push(bl, t.left(), t.bottom());
    push(tr, t.right(), t.top());
    push(tl, t.left(), t.top());
}

void VirtualTreeRenderer::upload(const VirtualTreeTextureAtlas::Slot &slot, const QImage &image)
{
    // Adds textures until the slot's page number is a valid index: with one texture present, a
    // slot on page 2 creates two more. The storage starts without content and is filled slot by
    // slot below.
    while (int(m_pages.size()) <= slot.page) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, VirtualTreeTextureAtlas::PageSize,
                     VirtualTreeTextureAtlas::PageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        m_pages.push_back(name);
    }
    glBindTexture(GL_TEXTURE_2D, m_pages[size_t(slot.page)]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Reads slot.rect's width times height in tightly packed RGBA pixels, so the image must have
    // exactly that width and at least that height.
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.rect.x(), slot.rect.y(), slot.rect.width(),
                    slot.rect.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
}

void VirtualTreeRenderer::draw(const Frame &frame, const std::vector<Quad> &quads,
                               const std::vector<Line> &lines, const CardPainter &painter)
{
    if (!m_program)
        return;
    m_atlas.beginFrame();
    m_pictureMissing = false;
    // The inner lists are emptied rather than dropped, which keeps their memory for the next
    // frame.
    for (auto &page : m_texturedByPage)
        page.clear();
    m_plain.clear();
    m_lines.clear();
    int newPictures = 0;
    for (const Quad &quad : quads) {
        VirtualTreeTextureAtlas::Slot slot;
        bool textured = false;
        if (quad.key != 0 && painter) {
            // A known key costs only a lookup. A new one is painted while the frame's budget lasts
            // and the atlas has room: with a budget of 48 and room for all, 100 new pictures take
            // three frames of 48, 48 and 4. Until then the card is drawn in its plain colour.
            if (m_atlas.find(quad.key, &slot)) {
                textured = true;
            } else if (newPictures < frame.maximumNewPictures && m_atlas.insert(quad.key, &slot)) {
                // One image serves all the pictures. Its format has straight alpha, which is what
                // the blend function below expects.
                if (m_scratch.size() != m_atlas.slotSize())
                    m_scratch = QImage(m_atlas.slotSize(), QImage::Format_RGBA8888);
                // Clears the card painted before, which would otherwise show through wherever the
                // new one leaves pixels untouched.
                m_scratch.fill(Qt::transparent);
                {
                    QPainter p(&m_scratch);
                    painter(&p, m_scratch.size(), quad.index);
                }
                upload(slot, m_scratch);
                ++newPictures;
                textured = true;
            } else {
                m_pictureMissing = true;
            }
        }
        if (textured) {
            if (int(m_texturedByPage.size()) <= slot.page)
                m_texturedByPage.resize(size_t(slot.page + 1));
            // Only the filled part of the slot is mapped onto the quad. A pictureSize of 1 by 0.5
            // takes the upper half, because the top left corner stays in place.
            QRectF texture = VirtualTreeTextureAtlas::textureRect(slot);
            texture.setSize(QSizeF(texture.width() * quad.pictureSize.width(),
                                   texture.height() * quad.pictureSize.height()));
            pushQuad(m_texturedByPage[size_t(slot.page)], quad, texture);
        } else {
            pushQuad(m_plain, quad, QRectF());
        }
    }
    for (const Line &line : lines) {
        const QColor &c = line.color;
        for (const QVector3D &p : {line.from, line.to})
            m_lines.push_back({p.x(), p.y(), p.z(), float(c.redF()), float(c.greenF()),
                               float(c.blueF()), float(c.alphaF()), 0, 0});
    }

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_program->bind();
    m_program->setUniformValue("matrix", frame.projection * frame.view);
    m_program->setUniformValue("view", frame.view);
    m_program->setUniformValue("background", frame.background);
    m_program->setUniformValue("fogStart", frame.fogStart);
    m_program->setUniformValue("fogEnd", frame.fogEnd);
    m_program->setUniformValue("picture", 0);
    for (int a = 0; a < 3; ++a)
        m_program->enableAttributeArray(a);
    auto drawArrays = [&](const std::vector<Vertex> &vertices, GLenum mode) {
        if (vertices.empty())
            return;
        // The pointers lead straight into the vector, with no vertex buffer bound, so the vector
        // must stay unchanged until glDrawArrays returns.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].x);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].r);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].u);
        glDrawArrays(mode, 0, GLsizei(vertices.size()));
    };
    m_program->setUniformValue("textured", false);
    drawArrays(m_lines, GL_LINES);
    drawArrays(m_plain, GL_TRIANGLES);
    m_program->setUniformValue("textured", true);
    glActiveTexture(GL_TEXTURE0);
    // Both sizes are checked because the lists outlive a release() while the textures do not;
    // after a fresh start there can be more lists than pages.
    for (size_t page = 0; page < m_texturedByPage.size() && page < m_pages.size(); ++page) {
        glBindTexture(GL_TEXTURE_2D, m_pages[page]);
        drawArrays(m_texturedByPage[page], GL_TRIANGLES);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int a = 0; a < 3; ++a)
        m_program->disableAttributeArray(a);
    m_program->release();
    // Depth test and blending are left off for whatever draws next in this context.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

VirtualTreeOverlay::VirtualTreeOverlay(std::function<void(QPainter &)> paint, QWidget *parent)
    : QWidget(parent), m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt must not fill the background first, or the GL picture below would be covered.
    setAttribute(Qt::WA_NoSystemBackground);
}

void VirtualTreeOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_paint)
        m_paint(painter);
}
