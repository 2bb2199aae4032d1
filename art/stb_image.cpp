// The one home of the image decoder's implementation (contact sheets and tests read BMPs with it).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#include <stb/stb_image.h>
