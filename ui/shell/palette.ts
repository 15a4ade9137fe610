// The colours of the interface, declared once. Tailwind takes them as its whole colour theme;
// code that draws (flags, charts) imports them from here.

export const palette = {
  navy: { 700: '#162d5a', 800: '#0f2040', 900: '#0a1628', 950: '#020817' },
  electric: { 300: '#93c5fd', 400: '#60a5fa', 500: '#3b82f6', 600: '#2563eb' },
  violet: { 500: '#8b5cf6' },
  emerald: { 400: '#34d399', 500: '#10b981' },
  amber: { 400: '#fbbf24', 500: '#f59e0b' },
  rose: { 500: '#f43f5e' },
  sky: { 500: '#0ea5e9' },
  /** Text: primary and secondary. */
  fg: { DEFAULT: '#f8fafc', muted: '#94a3b8' },
  /** Borders: white at 8 %, and the border of the active element. */
  line: { DEFAULT: '#ffffff14', active: '#3b82f680' },
} as const

/** The primary gradient, from electric to violet. */
export const primaryGradient = `linear-gradient(135deg, ${palette.electric[500]}, ${palette.violet[500]})`
