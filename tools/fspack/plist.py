"""Property lists: particle-designer effects and texture-packer sprite sheets (format 2)."""


def _value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    if isinstance(v, float):
        return f"<real>{v}</real>"
    return f"<string>{v}</string>"


def particle_settings(color, one_shot=True, count=40, speed=150, life=0.8, size=26, gravity=-60, spread=180):
    """The settings of a burst (one_shot, 0.3 s of emission) or an endless fountain of soft dots of one
    colour, for particle_text."""
    r, g, b = (c / 255 for c in color)
    return [
        ("maxParticles", count), ("duration", 0.3 if one_shot else -1), ("emitterType", 0),
        ("particleLifespan", life), ("particleLifespanVariance", life / 4), ("angle", 90),
        ("angleVariance", spread), ("speed", speed), ("speedVariance", speed / 3), ("gravityx", 0),
        ("gravityy", gravity), ("sourcePositionVariancex", 10), ("sourcePositionVariancey", 10),
        ("startParticleSize", size), ("startParticleSizeVariance", size / 3), ("finishParticleSize", size / 5),
        ("finishParticleSizeVariance", 2), ("startColorRed", r), ("startColorGreen", g), ("startColorBlue", b),
        ("startColorAlpha", 1), ("startColorVarianceRed", 0.1), ("startColorVarianceGreen", 0.1),
        ("startColorVarianceBlue", 0.1), ("startColorVarianceAlpha", 0), ("finishColorRed", r),
        ("finishColorGreen", g), ("finishColorBlue", b), ("finishColorAlpha", 0), ("blendFuncSource", 770),
        ("blendFuncDestination", 1), ("positionType", 0),
    ]


def particle_text(settings, texture):
    """A particle effect: settings is a list of (particle-designer key, number), texture its picture."""
    body = "".join(f"<key>{key}</key>{_value(v)}" for key, v in settings)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<plist version="1.0"><dict>'
            f"{body}<key>textureFileName</key><string>{texture}</string>"
            "</dict></plist>\n")


def write_particles(path, settings, texture):
    with open(path, "w") as f:
        f.write(particle_text(settings, texture))


def sheet_frame(rect, offset=(0, 0), source=None, rotated=False):
    """One frame of a sheet: its rectangle (x, y, w, h), trim offset, untrimmed size, stored turned."""
    x, y, w, h = rect
    sw, sh = source or (w, h)
    return ("<dict>"
            f"<key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>"
            f"<key>offset</key><string>{{{offset[0]},{offset[1]}}}</string>"
            f"<key>rotated</key><{'true' if rotated else 'false'}/>"
            f"<key>sourceSize</key><string>{{{sw},{sh}}}</string>"
            "</dict>")


def sheet_text(frames, texture):
    """A sprite sheet's property list: frames is a list of (frame name, sheet_frame text) in file order."""
    body = "".join(f"<key>{name}</key>{value}" for name, value in frames)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            f'<plist version="1.0"><dict><key>frames</key><dict>{body}</dict>'
            '<key>metadata</key><dict><key>format</key><integer>2</integer>'
            f'<key>textureFileName</key><string>{texture}</string></dict></dict></plist>\n')
