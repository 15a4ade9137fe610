import type { Config } from 'tailwindcss'
import { palette, primaryGradient } from './shell/palette'

export default {
  content: ['./index.html', './{shell,content,games,progress,speech,account}/**/*.{vue,ts}'],
  theme: {
    colors: {
      transparent: 'transparent',
      current: 'currentColor',
      white: '#ffffff',
      black: '#000000',
      ...palette,
    },
    extend: {
      fontFamily: {
        sans: ['Inter', 'system-ui', 'sans-serif'],
        display: ['Syne', 'Inter', 'system-ui', 'sans-serif'],
      },
      backgroundImage: {
        'primary-gradient': primaryGradient,
      },
    },
  },
} satisfies Config
