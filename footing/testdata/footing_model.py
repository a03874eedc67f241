#!/usr/bin/env python3
"""An independent model of the SOLE1 design, used to derive the expected report
lines of the end-to-end tests. Every stored quantity is rounded to single
precision; each formula is evaluated in double precision. The number forms work
on the exact decimal value of the stored single.

Usage: footing_model.py TASKFILE B,L[,ANS] ...   (one trial per argument)
"""
import math
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP


def f(x):
    """Rounds a double to single precision."""
    return struct.unpack('<f', struct.pack('<f', x))[0]


PI, HALF, QUARTER = f(3.14), f(1.57), f(0.785)


def fixed(x, w, d):
    v = Decimal(x)
    if v == 0:
        lead = 0
    else:
        lead = v.copy_abs().adjusted()
    place = max(-d, lead - 6)
    r = v.copy_abs().quantize(Decimal(1).scaleb(place), rounding=ROUND_HALF_UP)
    text = format(r, 'f')
    ip, _, fp = text.partition('.')
    fp = (fp + '0' * d)[:d]
    if ip == '0':
        ip = ''
    s = ('-' if x < 0 else '') + ip + '.' + fp
    return '*' * w if len(s) > w else s.rjust(w)


def free(x):
    v = Decimal(x)
    a = abs(x)
    if 1 <= a < 1e7:
        r = v.copy_abs().quantize(Decimal(1).scaleb(v.copy_abs().adjusted() - 6), rounding=ROUND_HALF_UP)
        ip, _, fp = format(r, 'f').partition('.')
        s = ('-' if x < 0 else '') + ip + '.' + (fp + '000000')[:6]
    else:
        if x == 0:
            s = '0.000000E+00'
        else:
            e = v.copy_abs().adjusted()
            r = v.copy_abs().quantize(Decimal(1).scaleb(e - 6), rounding=ROUND_HALF_UP)
            e = r.adjusted()
            digits = str(r.scaleb(-e).quantize(Decimal('1.000000')))
            s = ('-' if x < 0 else '') + digits + 'E' + ('-' if e < 0 else '+') + '%02d' % abs(e)
    return s.rjust(15)


def coefficients(phi):
    den = f(math.cos(phi) / math.sin(phi) + phi - HALF)
    return f(QUARTER / den), f(PI / den + 1), f(PI / (math.tan(phi) * den))


def resistance(b, gc1, gc2, gc, mg, mq, mc, d1, d, c, g1, g2):
    s = (mq - 1) * d * g2
    s += mg * b * g1
    s += mq * d1 * g2
    s += mc * c
    return f(s * gc1 * gc2 / gc)


def alpha(eta, xi):
    q = f(xi * xi + eta * eta + 1)
    at = f(math.atan(eta / (xi * math.sqrt(q) + f(1e-20))))
    x = f(eta * xi * (2 * xi * xi + eta * eta + 1) / (math.sqrt(q) * (xi * xi + eta * eta) * (xi * xi + 1)))
    return f((at + x) * 2 / PI)


def tenths(x):
    return f(math.trunc(x * 10) / 10)


def read_task(path):
    values = []
    lines = open(path).read().split('\n')
    it = iter(lines)

    def record(n):
        got = []
        while len(got) < n:
            line = next(it)
            got += line.replace(',', ' ').split()[:n - len(got)]
        return got

    h = record(9)
    kf, nl, nr, jr = int(h[0]), int(h[6]), int(h[7]), int(h[8])
    zg, zf, zb, hs, hcf = (f(float(v)) for v in h[1:6])
    layers = [[f(float(v)) for v in record(8)] for _ in range(nl)]
    loads = [[f(float(v)) for v in record(5)] for _ in range(nr)]
    return kf, zg, zf, zb, hs, hcf, layers, loads[jr - 1]


def run(path, trials):
    kf, zg, zf, zb, hs, hcf, layers, load = read_task(path)
    d2, d = f(zg - zf), f(zg - zb)
    s = w = f(0)
    for k, lay in enumerate(layers):
        s = f(s + lay[0])
        if d2 <= s:
            break
        w = f(w + lay[0] * lay[1])
    H, GAM, VV, C, R0, GC1, GC2, GC = layers[k]
    z = f(s - d2)
    v = f(GAM * (H - z))
    szg0 = f(w + v)
    g2 = f((w + v) / (s - z))
    g1 = GAM
    d1 = f(hcf * 22 / GAM + hs)
    mg, mq, mc = coefficients(f(VV * PI / 180))
    N, MX, MY, QX, QY = load
    mxf, myf = f(QX * d1 + MX), f(QY * d1 + MY)
    p = R0
    for _ in range(10):
        a = f(N / (p - g2 * d1))
        b = f(math.sqrt(a)) if kf == 2 else a
        if d < f(1e-10):
            d1 = d2
        p2 = resistance(b, GC1, GC2, GC, mg, mq, mc, d1, d, C, g1, g2)
        if abs(p2 / p - 1) <= f(0.05):
            break
        p = p2
    else:
        raise SystemExit('search not within')
    rect = False
    if mxf >= f(1e-10) or myf > f(1e-10):
        nt = f(N + 20 * a * d1)
        e = f(mxf / nt) if mxf > myf else f(myf / nt)
        rect = e > f(0.033) * b
    lp = (f(f(1.2) * b) if rect else b) if kf == 2 else 1.0
    B, L = tenths(b), tenths(lp)
    screen = ['Минимальные размеры подошвы фундамента  B =' + fixed(B, 6, 2),
              ' ' * 40 + 'L =' + fixed(L, 6, 2)]
    sigz = rz = None
    for trial in trials:
        parts = [float(x) for x in trial.split(',')]
        B, L = f(parts[0]), f(parts[1])
        area = f(B * L)
        R = resistance(B, GC1, GC2, GC, mg, mq, mc, d1, d, C, g1, g2)
        nt = f(d1 * area * 20 + N)
        psr = f(nt / area)
        wl, wb = f(B * L * L / 6), f(B * B * L / 6)
        if mxf > myf:
            tx, ty = f(mxf / wl), f(myf / wb)
        else:
            tx, ty = f(mxf / wb), f(myf / wl)
        pmaxx, pmaxy, pminx, pminy = f(psr + tx), f(psr + ty), f(psr - tx), f(psr - ty)
        pmaxc = f(psr + tx + ty)
        pminc = f(pminx - ty)
        ok = (psr <= R and pmaxx <= f(1.2) * R and pmaxy <= f(1.2) * R and pminx >= 0 and
              pminy >= 0 and pmaxc <= f(1.5) * R and pminc >= 0)
        screen.append('trial %s: pressure %s' % (trial, 'passes' if ok else 'fails'))
        if not ok or len(parts) < 3:
            continue
        ans = int(parts[2])
        if ans < 1:
            continue
        H2, GAM2, VV2, C2, R02, GC12, GC22, GC_2 = layers[k + 1]
        phi2 = f(VV2 * PI / 180)
        p0 = f(psr - szg0)
        szg = f(z * g1 + szg0)
        al = alpha(f(L / B), f(2 * z / B))
        szp = f(p0 * al)
        dz = f(d1 + z)
        az = f(psr * B * L / szp)
        aa = f((L - B) / 2)
        bz = f(math.sqrt(aa * aa + az) - aa)
        g2z = f(szg / (d2 + z))
        mgz, mqz, mcz = coefficients(phi2)
        rz = resistance(bz, GC12, GC22, GC, mgz, mqz, mcz, dz, d, C2, GAM2, g2z)
        sigz = f(szp + szg)
        screen.append('  weak layer %s' % ('passes' if sigz < rz else 'fails'))
    print('\n'.join(screen))
    rule = '=' * 78
    rows = [
        fixed(GC1, 4, 2) + '   ' + fixed(GC2, 4, 2) + '   ' + fixed(GC, 4, 2) + '   ' +
        fixed(d1, 4, 2) + '   ' + fixed(d2, 4, 2) + '   ' + fixed(d, 4, 2) + '   ' +
        fixed(g1, 6, 3) + '   ' + fixed(g2, 6, 3) + '   ' + fixed(VV, 5, 2) + '  ' +
        fixed(C, 5, 2) + '  ' + fixed(R0, 6, 2),
        '   ' + fixed(N, 7, 2) + ' ' * 7 + fixed(QX, 7, 2) + ' ' * 8 + fixed(MX, 7, 2) + ' ' * 8 +
        fixed(QY, 7, 2) + ' ' * 8 + fixed(MY, 7, 2),
        ' ' * 23 + 'B = ' + fixed(B, 4, 2) + 'м;  L = ' + fixed(L, 4, 2) + 'м',
        ' ' * 9 + 'Расчетное давление на основание R = ' + fixed(R, 8, 2) + 'кПа',
        ' ' + '   '.join(fixed(x, 8, 3) for x in (psr, pmaxx, pmaxy, pminx, pminy, pmaxc, pminc)),
    ]
    print(rule)
    print('\n'.join(rows))
    last = trials[-1].split(',')
    if sigz is not None and len(last) > 2 and int(last[2]) >= 1:
        print('  Полные напряжения на кровлю слабого слоя' + free(sigz))
        print('  Расчетное сопротивление слабого слоя' + free(rz))


if __name__ == '__main__':
    run(sys.argv[1], sys.argv[2:])
