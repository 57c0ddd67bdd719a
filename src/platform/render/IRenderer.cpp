/*
 * Turns render passes into report names and saves a renderer's last frame by chaining its
 * ReadFrame into SavePng.
 */
#include "platform/render/IRenderer.h"

namespace rb {

std::string_view RenderPassName(RenderPass pass) {
  switch (pass) {
    case RenderPass::Clear: return "clear";
    case RenderPass::Shadow: return "shadow";
    case RenderPass::Opaque: return "opaque";
    case RenderPass::Sky: return "sky";
    case RenderPass::Transparent: return "transparent";
    case RenderPass::Effects: return "effects";
    case RenderPass::Post: return "post";
    case RenderPass::Overlay: return "overlay";
    case RenderPass::Present: return "present";
    case RenderPass::Count: break;
  }
  return "unknown";
}

RenderStatus SaveScreenshot(IRenderer& renderer, const std::string& path) {
  Image image;
  // ReadFrame is not given the path, so its error gets it as a prefix here: "a.png: the null
  // renderer keeps no picture".
  if (RenderStatus read = renderer.ReadFrame(image); !read.IsOk()) return {path + ": " + read.error};
  return SavePng(image, path);
}

}  // namespace rb
