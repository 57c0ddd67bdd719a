/*
 * Draws a batch of 2D triangles with blending over whatever the bound framebuffer holds. Init
 * builds the program and records the vertex layout and index buffer in a vertex array; Draw then
 * refills both buffers from the batch and issues one indexed call per command. Commands run in
 * batch order with depth testing off, so later ones cover earlier ones.
 */
#include "platform/render/gl/GlOverlayPass.h"

#include <cstddef>

#include "platform/render/gl/GlShaders.h"

namespace rb::gl {

bool OverlayPass::Init(std::string& error) {
  if (!program_.Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, error)) return false;
  vao_ = VertexArray::Make();
  vertices_ = Buffer::Make();
  indices_ = Buffer::Make();
  glBindVertexArray(vao_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Id());
  const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
  glBindVertexArray(0);
  return true;
}

int OverlayPass::Draw(const OverlayBatch& batch, const RenderWorld& world, TextureCache& textures) {
  if (batch.Commands().empty()) return 0;
  const glm::ivec2 size = batch.ScreenSize();
  glBindVertexArray(vao_.Id());
  // The vertex buffer needs its own bind because a vertex array does not store the GL_ARRAY_BUFFER
  // binding. It does store the index buffer, which is why the second upload below needs no bind.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Vertices().size_bytes()), batch.Vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Indices().size_bytes()), batch.Indices().data(),
               GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uScreen", glm::vec2(size));
  program_.Set("uTexture", 0);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  for (const OverlayCommand& c : batch.Commands()) {
    // Set for every command, so a clip rectangle never carries over to the next one.
    if (c.scissor) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(c.scissor->x, c.scissor->y, c.scissor->width, c.scissor->height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const TextureCache::Bound t = textures.Get(world, c.texture);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // With an index buffer bound, the last argument is a byte offset: a firstIndex of 6 becomes 6
    // * 4 = 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    ++calls;
  }
  // A scissor left on would also limit later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

}  // namespace rb::gl
