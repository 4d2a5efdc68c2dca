"""Every material the stages use: warm, soft room colours, stronger ones for the items so they
stand out from the furniture. Hex rgb, an optional alpha, and "unlit" for things that glow."""

MATERIALS = {
    # room
    "FloorWood": "a8754a", "FloorOak": "c49a6c", "FloorTile": "d9cbb3", "FloorPlank": "9c7a58",
    "WallSage": "b7c9a8", "WallCream": "f1e4c8", "WallBlue": "a9c4d8", "WallRose": "e8c3c0",
    "WallSea": "8fbcc2", "WallSand": "eedbb5", "Trim": "f7f2e8",
    # furniture
    "Wood": "b07d4f", "WoodDark": "6e4a30", "Paint": "7a9e8e", "PaintLight": "9dbfae",
    "PaintSea": "5f8fa3", "Brick": "b5654a", "Soot": "2e2623", "Linen": "f4efe6",
    "Blanket": "d9776b", "Rug": "c9a24d", "RugBlue": "5c7fa8", "RugEdge": "8a5a3a",
    "Cushion": "e3c17a", "Velvet": "8c4a5e", "Frame": "f2ece0", "Sky": ("bfe3f5", 1, True),
    "Art": "6f9a6a", "ArtBlue": "4f7ea8", "Crate": "c69a62", "Jar": ("cfe6e0", 0.7),
    "Cork": "b98d5f", "Sea": "3f7fbf", "Terracotta": "c46a45",
    "LeafLight": "8ccf6a", "Glass": ("dff1ff", 0.03), "LeafDark": "2f7d46", "Cactus": "5f9e5a",
    "PotSlate": "6b7a8f", "PotSand": "d8b98a", "Soil": "4a3323", "Wicker": "c9a66b",
    "Sackcloth": "b8a27a", "Rope": "8a6d45", "PaintRed": "a8524a", "PaintCream": "e9dcc0",
    "Tin": "a6b0b8",
    # items and their details
    "CupBlue": "3b7dd8", "CupSaucer": "f5f5f0", "Coffee": "5a3620", "ClockRed": "d8433b",
    "ClockFace": "fbf8ef", "Ink": "2b2b30", "Brass": "d9a93a", "Gold": "f0c23c",
    "BookGreen": "2f8f5b", "Paper": "f7f0dc", "Wax": "fff3d6", "Flame": ("ffb347", 1, True),
    "AppleRed": "e0312f", "Stem": "6b4226", "Leaf": "4caf50", "KettleTeal": "2aa39a",
    "Steel": "c8cdd2", "UmbrellaRed": "e64a5f", "Bulb": ("fff6c8", 1, True), "Shade": "f2b84b",
    "TeddyBrown": "b5763c", "TeddyLight": "e8c39a", "Lens": ("d6ecff", 0.45),
    "VaseBlue": "3c5fc4", "BloomPink": "f06ba8", "ShoeRed": "e2553b", "SoleWhite": "f4f4f4",
    "HatBlack": "303036", "HatBand": "c8323c", "Feather": "f3f6fb", "FeatherTip": "4a90d9",
    "DiceWhite": "fafafa", "DicePip": "1e1e24", "Iron": "4a5260", "ScissorOrange": "f08c1e",
    "PearGreen": "b5cf3a", "Gem": "3fa9f5", "ShellPink": "f7b9a6", "ShellRib": "e58e7a",
    # effects
    "CrossRed": ("e53935", 1, True),
}


def material_fields(value):
    """The Material asset fields of a palette entry."""
    hexrgb, alpha, unlit = (value, 1, False) if isinstance(value, str) else (tuple(value) + (False,))[:3]
    rgb = [round(int(hexrgb[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)]
    fields = {"color": rgb + [alpha]}
    if unlit:
        fields["unlit"] = True
    return fields
