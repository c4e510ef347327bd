/* The floor of the page's start-up: the least a WebAssembly page does to draw one string
   into a canvas. Its time from navigation to drawn is what any such page pays; the program's
   page is measured against it (bench/web/page-load.mjs). */
#include <emscripten/emscripten.h>

EM_JS(void, drawOneString, (const char* text), {
    const canvas = document.getElementById('floor');
    const context = canvas.getContext('2d');
    context.fillStyle = '#c0c0c0';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = '#000';
    context.font = '11px sans-serif';
    context.fillText(UTF8ToString(text), 8, 20);
    performance.mark('drawn');
})

int main(void) {
    drawOneString("Corvalina");
    return 0;
}
