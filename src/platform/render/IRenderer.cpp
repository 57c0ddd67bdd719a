/*
 * Saves a renderer's last frame as PNG, putting the path before a read error.
 */
#include "platform/render/IRenderer.h"

namespace rb {

RenderStatus SaveScreenshot(IRenderer& renderer, const std::string& path) {
  Image image;
  if (RenderStatus read = renderer.ReadFrame(image); !read.IsOk()) return {path + ": " + read.error};
  return SavePng(image, path);
}

}  // namespace rb
