/*
 * Loads a model into meshes and draws them as a node that can sit among 2D nodes. Loading goes
 * through ObjLoader, then Mesh::create and the texture cache. Each frame, visit combines the
 * parent's matrix with the node's 3D transform, and draw queues a command that calls drawMeshes
 * when the renderer runs it. Meshes, visibility, textures and colour are therefore read at that
 * later moment, while the matrix is the one captured by draw.
 */
#include "engine/3d/Sprite3D.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/3d/ObjLoader.h"
#include "engine/3d/Rotation3D.h"
#include "engine/platform/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"
#include "engine/render/GLErrorCheck.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// A Sprite3D ancestor contributes its full 3D matrix; another node has only a 2D transform, which
// is lifted to a Mat4.
Mat4 nodeToParent(const Node* node) {
    if (const auto* sprite = dynamic_cast<const Sprite3D*>(node)) return sprite->getNodeToParentTransform3D();
    return Mat4::fromAffine(node->getNodeToParentAffineTransform());
}

}  // namespace

// The sprite joins the autorelease pool only after loading succeeds, so on failure it can be
// deleted directly.
Sprite3D* Sprite3D::create(const std::string& modelPath) {
    auto* sprite = new Sprite3D();
    if (!sprite->init() || !sprite->initWithFile(modelPath)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite3D* Sprite3D::create(const std::string& modelPath, const std::string& texturePath) {
    Sprite3D* sprite = create(modelPath);
    // The result is not checked: when the texture fails to load, the sprite is still returned with
    // the textures its model named.
    if (sprite) sprite->setTexture(texturePath);
    return sprite;
}

bool Sprite3D::initWithFile(const std::string& modelPath) {
    std::vector<MeshData> data;
    if (!ObjLoader::loadFile(modelPath, data)) {
        logPrint(LogPriority::Error, "engine", "Sprite3D: cannot load the model \"%s\"", modelPath.c_str());
        return false;
    }
    // Collected in a local list and swapped in at the end, so a failed load leaves the current
    // meshes and path in place.
    std::vector<RefPtr<Mesh>> meshes;
    for (MeshData& meshData : data) {
        // Copied first, because meshData is moved from on the next line.
        std::string textureFile = meshData.textureFile;
        RefPtr<Mesh> mesh = Mesh::create(std::move(meshData));
        if (!mesh) continue;
        if (!textureFile.empty()) {
            // A missing texture is not an error: the mesh gets null and is drawn in plain colour.
            Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
            if (!texture)
                logPrint(LogPriority::Warn, "engine",
                         "Sprite3D: mesh \"%s\" of %s draws without its texture %s", mesh->getName().c_str(),
                         modelPath.c_str(), textureFile.c_str());
            mesh->setTexture(texture);
        }
        meshes.push_back(std::move(mesh));
    }
    _meshes = std::move(meshes);
    _modelPath = modelPath;
    return true;
}

// When the load fails, the meshes keep the textures they have. On success the one texture replaces
// those of all meshes.
bool Sprite3D::setTexture(const std::string& texturePath) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(texturePath);
    if (!texture) {
        logPrint(LogPriority::Warn, "engine", "Sprite3D: the texture \"%s\" does not load",
                 texturePath.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

void Sprite3D::setTexture(Texture2D* texture) {
    for (const RefPtr<Mesh>& mesh : _meshes) mesh->setTexture(texture);
}

Mesh* Sprite3D::getMeshByIndex(size_t index) const {
    return index < _meshes.size() ? _meshes[index].get() : nullptr;
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const {
    for (const RefPtr<Mesh>& mesh : _meshes)
        if (mesh->getName() == name) return mesh.get();
    return nullptr;
}

// With no mesh, or with all of them hidden, the result is an empty box, which getBoundingBox
// handles apart.
AABB Sprite3D::getAABB() const {
    AABB box;
    for (const RefPtr<Mesh>& mesh : _meshes)
        if (mesh->isVisible()) box.merge(mesh->getAABB());
    return box;
}

Rect Sprite3D::getBoundingBox() const {
    Mat4 toParent = getNodeToParentTransform3D();
    AABB box = getAABB();
    // An empty box has no corners to transform, so the answer is a zero-sized rectangle at the
    // place in the parent where the node's local origin lands.
    if (box.isEmpty()) return Rect(toParent.transformPoint(Vec2()), Size::ZERO);
    box.transform(toParent);
    return Rect(box.getMin().x, box.getMin().y, box.getSize().x, box.getSize().y);
}

void Sprite3D::setPosition3D(const Vec3& position) {
    setPosition(Vec2(position.x, position.y));
    _positionZ = position.z;
}

// x and y are kept here, while z goes to the node's own 2D rotation with its sign turned, because
// that one counts clockwise. A z of 90 is passed on as -90, and getNodeToParentTransform3D negates
// the stored angle again.
void Sprite3D::setRotation3D(const Vec3& degrees) {
    _rotation3DX = degrees.x;
    _rotation3DY = degrees.y;
    setRotation(-degrees.z);
}

// Keeps the depth scale equal to the other two, so a uniform scale does not flatten or stretch the
// model along z.
void Sprite3D::setScale(float scale) {
    Node::setScale(scale);
    _scaleZ = scale;
}

Mat4 Sprite3D::getNodeToParentTransform3D() const {
    // The node's 2D transform taken apart (see Node::getNodeToParentAffineTransform), with the
    // x/y rotations between its rotation and its scale, where a 3D model expects them.
    Vec2 translate = _position;
    if (_ignoreAnchorPointForPosition) translate += _anchorPointInPoints;
    float radX = -degreesToRadians(_rotationX), radY = -degreesToRadians(_rotationY);
    // The two 2D angles are kept apart, as a node may have different ones: the y angle turns the x
    // axis and the x angle turns the y axis. When they are equal this is a plain rotation about z.
    Mat4 rotation2D;
    rotation2D.m[0] = std::cos(radY);
    rotation2D.m[1] = std::sin(radY);
    rotation2D.m[4] = -std::sin(radX);
    rotation2D.m[5] = std::cos(radX);
    // Matrices act on a vertex from right to left: the anchor shift comes first, then skew, scale,
    // the x and y rotations, the 2D rotation and finally the translation. Changing the order
    // would, for example, make the scale act along the parent's axes instead of the model's.
    Mat4 result = Mat4::translation(translate.x, translate.y, _positionZ) * rotation2D *
                  rotationFromEuler(Vec3(_rotation3DX, _rotation3DY, 0)) *
                  Mat4::scaling(_scaleX, _scaleY, _scaleZ);
    if (_skewX != 0 || _skewY != 0) {
        Mat4 skew;
        skew.m[1] = std::tan(degreesToRadians(_skewY));
        skew.m[4] = std::tan(degreesToRadians(_skewX));
        result = result * skew;
    }
    if (_anchorPointInPoints != Vec2::ZERO)
        result = result * Mat4::translation(-_anchorPointInPoints.x, -_anchorPointInPoints.y, 0);
    return result;
}

// Walks up from the parent and multiplies each ancestor on the left, so the nearest one is applied
// first and the root last.
Mat4 Sprite3D::getNodeToWorldTransform3D() const {
    Mat4 transform = getNodeToParentTransform3D();
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent())
        transform = nodeToParent(ancestor) * transform;
    return transform;
}

void Sprite3D::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    setModelViewTransform(parentTransform * getNodeToParentTransform3D());
    sortAllChildren();
    // As Node::visit, with the 3D matrix handed to the children.
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    // The loops run over a copy that holds references, so a child that is removed or added during
    // the visit cannot upset them. Children with a negative z order come before this sprite and
    // the rest after it, which relies on the sort above.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        children[i]->visit(renderer, getModelViewTransform(), parentFlags);
    draw(renderer, getModelViewTransform(), parentFlags);
    for (; i < children.size(); ++i) children[i]->visit(renderer, getModelViewTransform(), parentFlags);
}

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || _meshes.empty()) return;
    // The lambda keeps this and the renderer as plain pointers, so both must still exist when the
    // command runs. The matrix is copied.
    _command.init(_globalZOrder, [this, renderer, transform] { drawMeshes(*renderer, transform); });
    // Lets nearer triangles cover farther ones whatever order the meshes are drawn in.
    _command.setDepthTestEnabled(true);
    renderer->addCommand(&_command);
}

void Sprite3D::drawMeshes(Renderer& renderer, const Mat4& modelView) const {
    GLProgram* textured =
        renderer.getGLProgramCache().getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR);
    GLProgram* plain = renderer.getGLProgramCache().getGLProgram(GLProgramCache::SHADER_POSITION_COLOR);
    if (!textured || !plain) return;
    GLStateCache& cache = renderer.getStateCache();
    const Mat4& projection = renderer.getMatrix(MatrixStackType::PROJECTION);

    // Vertices come from the meshes' own memory; the colour is one value for the whole sprite.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // With buffer 0 bound, GL takes the pointers given below as memory addresses; with another
    // buffer bound it would read them as offsets into that buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // With its array off, the attribute takes the constant value set by glVertexAttrib4f for all
    // vertices.
    glDisableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    const float opacity = _displayedOpacity / 255.0f;
    const Color4F color(_displayedColor, opacity);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));

    for (const RefPtr<Mesh>& mesh : _meshes) {
        if (!mesh->isVisible()) continue;
        Texture2D* texture = mesh->getTexture();
        GLProgram* program = texture ? textured : plain;
        cache.useProgram(program->getProgram());
        // The pose stands on the right, so it moves the vertices in model space before the
        // sprite's transform.
        program->setUniformsForBuiltins(projection, modelView * mesh->getTransform());
        // The colour must match the blend function chosen below. At opacity 51, alpha is 0.2: a
        // red of 1 is sent as 0.2 for premultiplied blending and as 1 otherwise. Meshes without a
        // texture use the premultiplied form.
        bool premultiplied = !texture || texture->hasPremultipliedAlpha();
        float rgbScale = premultiplied ? opacity : 1.0f;
        glVertexAttrib4f(GLProgram::VERTEX_ATTRIB_COLOR, color.r * rgbScale, color.g * rgbScale,
                         color.b * rgbScale, opacity);
        if (texture) cache.bindTexture2D(0, texture->getName());
        cache.blendFunc(premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED);

        // Mesh::init refuses data without vertices, so front() below has an element to refer to.
        const std::vector<MeshVertex>& vertices = mesh->getVertices();
        const std::vector<uint16_t>& indices = mesh->getIndices();
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              &vertices.front().position);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              &vertices.front().texCoord);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        renderer.addDrawnStats(1, vertices.size());
    }
    // Leave the attribute arrays as the renderer's batches use them.
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    CHECK_GL_ERROR_DEBUG();
}

}  // namespace engine
