#pragma once
// The platform layer is one shared library for the whole process, so its state (the error
// box, the registry folder, the drawing handles) exists once. Libraries built with hidden
// visibility reach its classes only when the classes are marked as its interface.
#define KPLATFORM_API __attribute__((visibility("default")))
