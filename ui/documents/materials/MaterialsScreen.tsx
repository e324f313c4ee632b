import { BookOpenCheck, ExternalLink, FileText, FolderOpen, Info, Plus, RefreshCw, Trash2, Users } from 'lucide-react';
import type { Member } from '../../core/api/member';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { Counters, Hero, Pills, SearchField } from '../shared/DocumentsParts';
import { GuideDialog } from './GuideDialog';
import { MaterialEditorDialog } from './MaterialEditorDialog';
import { categoryOf, type Material } from './rules';
import { useMaterials } from './useMaterials';
import './materials.css';

interface CardProps {
  material: Material;
  manager: boolean;
  onOpen: () => void;
  onRemove: () => void;
}

function MaterialCard({ material: m, manager, onOpen, onRemove }: CardProps) {
  const unit = m.publico === 'unidade';
  return (
    <article className="panel material-card" aria-label={m.titulo ?? ''}>
      <div className="material-tags">
        <span className="docs-tag blue">{categoryOf(m).toLocaleUpperCase('pt-BR')}</span>
        <span className={`docs-tag ${unit ? 'violet' : 'green'}`}>{unit ? m.unidade || 'Unidade' : 'Todo o clube'}</span>
      </div>
      <span className="material-tile" aria-hidden="true">
        <FileText size={30} />
      </span>
      <h3>{m.titulo}</h3>
      <p className="material-description">{m.descricao || 'Material disponibilizado pela direção do clube.'}</p>
      <div className="material-author">
        <small>PUBLICADO POR</small>
        <strong>{m.nome_autor || 'Direção do clube'}</strong>
      </div>
      <footer className="material-foot">
        {manager && (
          <button type="button" className="btn btn-danger material-remove" title="Remover material" aria-label="Remover material" onClick={onRemove}>
            <Trash2 size={16} aria-hidden="true" />
          </button>
        )}
        <button type="button" className="btn btn-primary small material-open" onClick={onOpen}>
          Abrir material <ExternalLink size={15} aria-hidden="true" />
        </button>
      </footer>
    </article>
  );
}

export function MaterialsScreen({ member }: { member: Member | null }) {
  const lib = useMaterials(member);
  const { editor, guide } = lib;
  return (
    <Page className="materials-screen">
      <Hero
        module="materiais"
        eyebrow="BIBLIOTECA DO CLUBE"
        title="Materiais"
        text="Conteúdos, instruções e arquivos reunidos em um só lugar."
        actions={
          <>
            <button type="button" className="btn btn-ghost" onClick={() => void lib.reload()}>
              <RefreshCw size={16} aria-hidden="true" /> Atualizar
            </button>
            {lib.manager && (
              <>
                <button type="button" className="btn btn-ghost" onClick={guide.show}>
                  <Info size={16} aria-hidden="true" /> Instruções de inserção
                </button>
                <button type="button" className="btn btn-primary" onClick={editor.start}>
                  <Plus size={16} aria-hidden="true" /> Novo material
                </button>
              </>
            )}
          </>
        }
      />

      <ErrorLine message={lib.error} />
      <SuccessLine message={lib.success} onDismiss={lib.dismissSuccess} />

      <Counters
        items={[
          { icon: <FolderOpen size={20} />, value: lib.totals.total, label: 'materiais disponíveis' },
          { icon: <BookOpenCheck size={20} />, value: lib.totals.categories, label: 'categorias organizadas' },
          { icon: <Users size={20} />, value: lib.totals.unit, label: 'materiais de unidade' },
        ]}
      />

      <div className="panel docs-toolbar">
        <SearchField
          label="Buscar material"
          placeholder="Buscar material, descrição ou autor…"
          value={lib.search}
          onChange={lib.setSearch}
        />
        <Pills
          label="Categorias"
          options={lib.pills.map((c) => [c, c] as const)}
          active={lib.category}
          onSelect={lib.setCategory}
        />
      </div>

      {lib.loading && lib.materials.length === 0 ? (
        <LoadingCard text="Carregando biblioteca…" />
      ) : lib.visible.length > 0 ? (
        <section className="material-grid">
          {lib.visible.map((m) => (
            <MaterialCard
              key={String(m.id)}
              material={m}
              manager={lib.manager}
              onOpen={() => void lib.open(m)}
              onRemove={() => void lib.remove(m)}
            />
          ))}
        </section>
      ) : (
        <EmptyState
          symbol="▣"
          title="Nenhum material encontrado"
          text="Tente outra busca ou selecione uma categoria diferente."
        />
      )}

      {guide.open && <GuideDialog onClose={guide.close} onProceed={guide.proceed} />}
      {editor.open && (
        <MaterialEditorDialog
          draft={editor.draft}
          sending={editor.sending}
          error={lib.error}
          onDraft={editor.setDraft}
          onSubmit={() => void editor.publish()}
          onGuide={editor.toGuide}
          onClose={editor.close}
        />
      )}
    </Page>
  );
}
