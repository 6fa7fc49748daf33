// WIMJEXP, the image-expansion library: IMAGE_EXPAND_MEM decodes an ".IMJ" photo (a JPEG file,
// baseline or progressive, colour, grey, CMYK or YCCK, JFIF or EXIF) into a packed
// device-independent bitmap in a global memory block and a logical palette in the caller's
// buffer.
//
// The library's own settings live in the [WIMJEXP] section of win.ini:
//   FitToScreen=1       a photo larger than the screen is scaled down to the largest size that
//                       fits it, proportions kept; 0 leaves such a photo at its own size
//   EnlargePhotos=0     1: a photo smaller than the screen is scaled up to the largest size that
//                       fits it, proportions kept, with a smooth cubic filter, after its
//                       orientation and before its colours are reduced; never past 64 million
//                       pixels (a smaller enlargement is made beyond that). The two settings
//                       are independent: EnlargePhotos=1 with FitToScreen=0 enlarges small photos
//                       and leaves large ones whole. A photo that fills the screen in one
//                       direction already has its size.
//   ApplyOrientation=1  the EXIF orientation (1 to 8) is applied; 0 ignores it
#pragma once

#include "win16/gdi.h"
#include "win16/types.h"

// The option word: a depth code in the low 16 bits and flags above it.
#define IMJ_DEPTH_MASK 0x0000FFFFUL
#define IMJ_DEPTH_TRUECOLOR 0  // a 24-bit DIB; the palette written is 16 colours of the photo
#define IMJ_DEPTH_256 2        // an 8-bit DIB of up to 256 colours
#define IMJ_DEPTH_16 3         // a 4-bit DIB of up to 16 colours
#define IMJ_DEPTH_GRAY 4       // an 8-bit DIB of 256 grey levels
// Floyd-Steinberg error diffusion when colours are reduced; without it each pixel takes the
// nearest colour of the palette.
#define IMJ_DITHER 0x00010000UL
// A palette made for the photo (median cut of its colours); without it a fixed palette: the 16
// standard VGA colours, and for 256 colours those followed by a 6 x 6 x 6 colour cube and greys.
#define IMJ_OPTIMIZED_PALETTE 0x01000000UL

// Results: zero for success, a distinct negative value for each kind of failure.
#define IMJ_OK 0
#define IMJ_ERR_OPEN \
    (-1)                       // the file cannot be opened or read (missing, a directory, no
                               // read permission, a read error)
#define IMJ_ERR_NOT_JPEG (-2)  // the file is empty or does not start as a JPEG file
#define IMJ_ERR_CORRUPT (-3)   // the JPEG data is truncated or damaged
#define IMJ_ERR_TOO_LARGE \
    (-4)                        // the photo's pixel count, scan count or working memory is
                                // beyond the library's limits
#define IMJ_ERR_NO_MEMORY (-5)  // memory for the decoded image could not be allocated
#define IMJ_ERR_OPTIONS \
    (-6)  // an unknown depth code or flag, a reserved argument that is not
          // 0, or no handle variable

// Decodes the photo at path.
// - image: the caller's handle variable. On success it receives a moveable global memory block
//   (GlobalAlloc) that the caller owns: a BITMAPINFOHEADER (biSize 40), biClrUsed RGBQUAD
//   entries, then the pixel rows bottom-up, each padded to 4 bytes. It is drawable with
//   SetDIBitsToDevice and DIB_RGB_COLORS, and is a Windows bitmap file behind a 14-byte file
//   header. On failure the variable is left unchanged and nothing stays allocated.
// - reserved1, reserved2: 0.
// - palette: a buffer of at least 1028 bytes, or NULL for none. On success it holds a LOGPALETTE
//   (version 0x300) that CreatePalette accepts: the colours of the DIB's colour table, in the
//   same order, whose first 16 entries are the best 16 for a 16-colour display; for grey the 256
//   levels with 16 evenly spaced ones first; for a 24-bit DIB 16 colours of the photo. Bytes
//   behind the entries are not written.
// - options: a depth code ORed with IMJ_DITHER and IMJ_OPTIMIZED_PALETTE. The flags choose how
//   colours are reduced for depth codes 2 and 3; 24-bit and grey DIBs are the same with or
//   without them.
// A photo is read whole before anything is returned; the library keeps nothing between calls.
int16_t WINAPI IMAGE_EXPAND_MEM(LPCSTR path, HGLOBAL* image, DWORD reserved1, LPLOGPALETTE palette,
                                DWORD options, DWORD reserved2);
