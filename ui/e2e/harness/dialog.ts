// A page with the shared dialog frame alone, for the browser scenario of its focus and keys:
// a button that opens it, a control after it, and a dialog holding a field and an action.
import { createPinia } from 'pinia'
import { createApp, h, ref } from 'vue'
import UiDialog from '../../shell/components/UiDialog.vue'

const open = ref(false)
const dismissible = ref(new URLSearchParams(location.search).get('dismissible') !== 'no')

createApp({
  render: () => [
    h('button', { id: 'opener', onClick: () => (open.value = true) }, 'Ouvrir'),
    h('button', { id: 'after' }, 'Après'),
    h(
      UiDialog,
      { open: open.value, 'onUpdate:open': (value: boolean) => (open.value = value), title: 'Supprimer la liste ?', dismissible: dismissible.value },
      {
        default: () => h('input', { id: 'field', 'aria-label': 'Nom' }),
        actions: ({ close }: { close: () => void }) => h('button', { id: 'ok', onClick: close }, 'OK'),
      },
    ),
  ],
})
  .use(createPinia())
  .mount('#app')
