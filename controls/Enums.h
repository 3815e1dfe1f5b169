#pragma once
// The enumerations Pindle publishes. Properties take the plain numbers, so that a value
// out of range can be refused.

// Fill style of a picture box.
enum class STYLES : int { None = 0, Repeat = 1, Stretch = 2 };

// Border of a control window.
enum class Border : int { None = 0, FixedSingle = 1 };

// Horizontal alignment of a caption; the value is added to the text-drawing flags.
enum class AlignEnum : int { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };

// Line thickness of the anti-aliased drawing.
enum class cThickness : int { Thin = 0, Thick = 1 };
