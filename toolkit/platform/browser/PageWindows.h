#pragma once

// What the page does for the backend: the functions of browser.js, the script that keeps
// each window as a canvas on the page. Coordinates and sizes are device pixels; strings UTF-8.

#include <cstdint>

extern "C" {
void tkb_create(unsigned id, int dialog);
void tkb_destroy(unsigned id);
void tkb_setBox(unsigned id, int x, int y, int width, int height);
void tkb_setVisible(unsigned id, int visible);
void tkb_raise(unsigned id);
void tkb_setPageTitle(const char* utf8);
void tkb_putPixels(unsigned id, const std::uint8_t* rgba, int width, int height, int x, int y);
void tkb_fill(unsigned id, int x, int y, int width, int height, std::uint32_t rgb);
void tkb_readClipboard(unsigned id);
void tkb_writeClipboard(const char* utf8);
int tkb_desktopWidth();
int tkb_desktopHeight();
double tkb_devicePixelRatio();
// The page's name, from malloc: the caller frees it.
char* tkb_pageName();
}
